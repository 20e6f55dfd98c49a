#!/usr/bin/python3
"""Say it in Hindi, heard: the program shows "water", Ctrl+H is pressed in
its search box, and a private PulseAudio sink is recorded (speech_heard.py).

    hindi_heard.py <velmora> <espeak-ng-data> heard|no-voice <screenshot.png>

heard: speech within 2 s, the balloon (read through AT-SPI) shows "Pani".
no-voice: espeak-ng's data without Hindi (ESPEAK_DATA_PATH): silence, and the
balloon says so. Exits 77 (skipped) when a tool or the a11y registry is missing.
"""
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_access import REGISTRY_DOWN, TRIES, application, find, registry_up  # noqa: E402
from desktop import VirtualScreen, need, skip, stored_character_home, wait_for, window_of, xdotool  # noqa: E402
from speech_heard import HEARD_WITHIN_S, SoundServer, end_program  # noqa: E402

SAID = {"heard": "Pani", "no-voice": "No voice for Hindi is installed"}  # water's first meaning, shown


def voices_without_hindi(host, folder):
    for top, _, files in os.walk(host):
        target = os.path.join(folder, "espeak-ng-data", os.path.relpath(top, host))
        os.makedirs(target, exist_ok=True)
        for name in set(files) - {"hi", "hi_dict"}:
            os.symlink(os.path.join(top, name), os.path.join(target, name))
    return folder


def balloon_saying(velmora, text):
    return next((top for top in velmora if top is not None and top.name != "Velmora" and (
        text in (top.name or "") or find(top, lambda n: text in (n.name or "")) is not None)), None)


def run(exe, espeak_data, case, screenshot):
    import pyatspi
    folder = tempfile.mkdtemp(prefix="velmora-hindi-")
    server = SoundServer(folder)
    config = stored_character_home(exe)
    env = dict(server.env, XDG_CONFIG_HOME=config, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    if case == "no-voice":
        env["ESPEAK_DATA_PATH"] = voices_without_hindi(espeak_data, os.path.join(folder, "voices"))
    app = subprocess.Popen([exe, "water"], env=env, stdout=subprocess.DEVNULL, stderr=server.log)
    try:
        time.sleep(0.5)  # half a second of real silence: the monitor's noise floor
        threshold = max(10 * max((r for _, r in server.loudness(0, server.now())), default=0.0), 200.0)
        velmora = application(pyatspi.Registry.getDesktop(0))
        display = os.environ["DISPLAY"]
        window = window_of(display, "Velmora")
        time.sleep(2.0)  # past the greeting, a real animation played in real time
        before, pressed = server.now(), time.monotonic()
        xdotool(display, "windowfocus", "--sync", window)
        xdotool(display, "key", "--clearmodifiers", "ctrl+h")
        balloon = wait_for("the balloon saying %r" % SAID[case], lambda: balloon_saying(velmora, SAID[case]), 10)
        print("the balloon says %r" % balloon.name)
        subprocess.run(["import", "-window", "root", screenshot], timeout=20)
        time.sleep(HEARD_WITHIN_S + 1.5)  # real sound is recorded in real time: past the limit
        loud = [t for t, rms in server.loudness(before, server.now()) if rms > threshold]
        if case == "heard":
            assert loud and loud[0] - pressed <= HEARD_WITHIN_S, "no Hindi heard within the limit"
            print("Hindi heard %.2f s after Ctrl+H" % (loud[0] - pressed))
        else:
            assert not loud, "something was heard without a Hindi voice"
            print("silent without a Hindi voice (threshold %.1f RMS)" % threshold)
        end_program(app)
        app = None
    finally:
        if app:
            app.kill()
            app.wait()
        server.close()
        shutil.rmtree(config, ignore_errors=True)
        shutil.rmtree(folder, ignore_errors=True)


def main():
    need("Xvfb", "dbus-run-session", "dbus-send", "xdotool", "import", "pulseaudio", "parec", "pactl")
    if importlib.util.find_spec("pyatspi") is None:
        skip("python3-pyatspi is not installed")
    for attempt in range(1, TRIES + 1):
        with VirtualScreen() as screen:
            result = subprocess.run(["dbus-run-session", "--", sys.executable, __file__, "--in-session",
                                     os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3],
                                     os.path.abspath(sys.argv[4])],
                                    env=dict(os.environ, DISPLAY=screen.display), timeout=150)
        if result.returncode != REGISTRY_DOWN:
            sys.exit(result.returncode)
        print("the accessibility registry did not come up (try %d of %d)" % (attempt, TRIES))
    skip("the accessibility registry never came up on the virtual screen")


if __name__ == "__main__":
    if sys.argv[1] == "--in-session":
        if not registry_up():
            sys.exit(REGISTRY_DOWN)
        run(*sys.argv[2:6])
    else:
        main()
