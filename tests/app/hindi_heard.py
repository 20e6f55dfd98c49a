#!/usr/bin/python3
"""Say it in Hindi, heard: the real program shows "water" (the search box
has the focus), Ctrl+H is pressed, and the sink of a private PulseAudio
server is recorded, as in speech_heard.py.

    hindi_heard.py <velmora> <espeak-ng-data folder> heard <screenshot.png>
        Speech above the noise floor arrives within 2 s, and the balloon
        shows the Roman meaning, read through the accessibility interface.
    hindi_heard.py <velmora> <espeak-ng-data folder> no-voice <screenshot.png>
        espeak-ng is given a copy of its data without Hindi (ESPEAK_DATA_PATH,
        which it reads at start): nothing is heard, and the balloon says that
        no Hindi voice is installed.

The whole screen is saved to the screenshot after Ctrl+H. Runs inside a
private session bus for the accessibility registry; exits 77 (skipped) when
Xvfb, xdotool, pulseaudio, dbus or pyatspi are missing, or when the
registry never comes up.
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

ROMAN = "Pani"  # water's first meaning, as the entry shows it
NO_VOICE = "No voice for Hindi is installed"


def voices_without_hindi(host, folder):
    """A linked copy of espeak-ng's data without the Hindi dictionary and voice."""
    copy = os.path.join(folder, "espeak-ng-data")
    for top, dirs, files in os.walk(host):
        target = os.path.join(copy, os.path.relpath(top, host))
        os.makedirs(target, exist_ok=True)
        for name in files:
            if name not in ("hi", "hi_dict"):
                os.symlink(os.path.join(top, name), os.path.join(target, name))
    return folder


def balloon_saying(velmora, text):
    for top in velmora:
        if top is None or top.name == "Velmora":
            continue
        if text in (top.name or "") or find(top, lambda n: text in (n.name or "")) is not None:
            return top
    return None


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
        floor = max((rms for _, rms in server.loudness(0, server.now())), default=0.0)
        threshold = max(10 * floor, 200.0)
        velmora = application(pyatspi.Registry.getDesktop(0))
        display = os.environ["DISPLAY"]
        window = window_of(display, "Velmora")
        time.sleep(2.0)  # past the greeting, a real animation played in real time
        before = server.now()
        pressed = time.monotonic()
        xdotool(display, "windowfocus", "--sync", window)
        xdotool(display, "key", "--clearmodifiers", "ctrl+h")
        said = ROMAN if case == "heard" else NO_VOICE
        balloon = wait_for("the balloon saying %r" % said, lambda: balloon_saying(velmora, said), 10)
        print("the balloon says %r (%s)" % (balloon.name, balloon.getRoleName()))
        subprocess.run(["import", "-window", "root", screenshot], timeout=20)
        time.sleep(HEARD_WITHIN_S + 1.5)  # real sound is recorded in real time: past the limit
        loud = [(t, rms) for t, rms in server.loudness(before, server.now()) if rms > threshold]
        if case == "heard":
            assert loud, "nothing heard after Ctrl+H"
            print("Hindi heard %.2f s after Ctrl+H, loudest %.1f RMS" % (loud[0][0] - pressed,
                                                                        max(r for _, r in loud)))
            assert loud[0][0] - pressed <= HEARD_WITHIN_S, "the speech came too late"
        else:
            assert not loud, "something was heard without a Hindi voice (%.1f RMS)" % max(r for _, r in loud)
            print("silent without a Hindi voice (threshold %.1f RMS)" % threshold)
        end_program(app)
        app = None
    except BaseException:
        server.log.flush()
        print("program and sound server said:\n" + open(server.log.name).read())
        raise
    finally:
        if app:
            app.kill()
            app.wait()
        server.close()
        shutil.rmtree(config, ignore_errors=True)
        shutil.rmtree(folder, ignore_errors=True)


def main():
    exe, espeak_data, case, screenshot = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    need("Xvfb", "dbus-run-session", "dbus-send", "xdotool", "import", "pulseaudio", "parec", "pactl")
    if importlib.util.find_spec("pyatspi") is None:
        skip("python3-pyatspi is not installed")
    for attempt in range(1, TRIES + 1):
        with VirtualScreen() as screen:
            env = dict(os.environ, DISPLAY=screen.display)
            result = subprocess.run(["dbus-run-session", "--", sys.executable, __file__, "--in-session", exe,
                                     espeak_data, case, os.path.abspath(screenshot)], env=env, timeout=150)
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
