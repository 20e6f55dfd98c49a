#!/usr/bin/python3
"""The real program on a Wayland desktop: weston's headless compositor
(drawing with pixman, so that it can take screenshots), with and without
XWayland, a private sound server, and the accessibility interface to press
Pronounce (Wayland gives other programs no way to click):

    wayland_session.py <velmora executable> xwayland SHOT.png
        WAYLAND_DISPLAY and DISPLAY set, no platform chosen: Velmora runs
        through XWayland; its window and character are shown, the character
        beside the entry rather than over it, and Pronounce is heard.
    wayland_session.py <velmora executable> native SHOT.png
        Wayland alone: Velmora runs as a Wayland client; its window and
        character are shown and Pronounce is heard.

The compositor's scene graph (weston-debug) says what is shown where.
Exits 77 (skipped) when weston, Xwayland, pulseaudio or pyatspi are missing,
or the accessibility registry never comes up.
"""
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import need, skip, stored_character_home, wait_for  # noqa: E402
import atspi_access as atspi  # noqa: E402
from speech_heard import HEARD_WITHIN_S, SoundServer  # noqa: E402

SOCKET = "velmora-test"
ENTRY_LEFT = 165  # the entry boxes begin here in the main window; the word list is left of it


def scene(env):
    """The compositor's views: (role, title, (x1, y1, x2, y2)), top first."""
    out = subprocess.run(["weston-debug", "scene-graph"], env=env, capture_output=True, text=True,
                         timeout=5).stdout
    views = []
    for head, box in re.findall(r"View \d+ \((.*?)\):\n\s*position: (\(.*?\) -> \(.*?\))", out):
        role = head.split(",")[0].replace("role ", "")
        title = re.search(r"top-level window '([^']*)'", head)
        numbers = tuple(int(n) for n in re.findall(r"-?\d+", box))
        views.append((role, title.group(1) if title else head.split(", ")[-2], numbers))
    return views


def in_session(exe, mode, shot):
    if not atspi.registry_up():
        sys.exit(atspi.REGISTRY_DOWN)
    import pyatspi
    folder = tempfile.mkdtemp(prefix="velmora-wayland-")
    os.chmod(folder, 0o700)
    server = SoundServer(folder)
    weston_log = open(os.path.join(folder, "weston.log"), "w")
    env = dict(server.env, WAYLAND_DISPLAY=SOCKET)
    for name in ("DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(name, None)
    weston = subprocess.Popen(["weston", "--backend=headless-backend.so", "--use-pixman", "--socket=" + SOCKET,
                               "--width=1024", "--height=768", "--debug"] + (["--xwayland"] if mode == "xwayland" else []),
                              env=env, stdout=weston_log, stderr=weston_log)
    app = None
    try:
        wait_for("the compositor", lambda: True if os.path.exists(os.path.join(folder, SOCKET)) else None, 20)
        if mode == "xwayland":
            display = wait_for("XWayland", lambda: (re.findall(r"xserver listening on display (:\d+)",
                                                               open(weston_log.name).read()) or [None])[0], 20)
            env["DISPLAY"] = display
        config = stored_character_home(exe)
        floor = max((rms for _, rms in server.loudness(0, server.now())), default=0.0)
        threshold = max(10 * floor, 200.0)
        app = subprocess.Popen([exe], env=dict(env, XDG_CONFIG_HOME=config, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
                               stdout=subprocess.DEVNULL, stderr=server.log)
        main = wait_for("the main window on the compositor",
                        lambda: next((v for v in scene(env) if v[1] == "Velmora"), None), 30)
        time.sleep(2)  # the greeting places the character: a real animation, in real time
        views = scene(env)
        main = next(v for v in views if v[1] == "Velmora")
        others = [v for v in views if v is not main and v[1] not in ("panel for output headless",
                                                                     "background for output headless")
                  and "output" not in v[1]]
        print("shown: %s" % [(role, title, box) for role, title, box in views if "output" not in title])
        assert others, "no character on the compositor"
        native = main[0] == "xdg_toplevel"
        assert native == (mode == "native"), "the window runs %s" % ("natively" if native else "through XWayland")
        character = others[0][2]
        # The window's own frame edges differ by compositor; the entry boxes
        # lie right of the list in the window's client area.
        entry = (main[2][2] - (511 - ENTRY_LEFT) - 8, main[2][1] + 30, main[2][2], main[2][3])
        covers = not (character[2] <= entry[0] or character[0] >= entry[2] or character[3] <= entry[1]
                      or character[1] >= entry[3])
        print("the character at %s %s the entry at %s" % (character, "covers" if covers else "leaves", entry))
        if mode == "xwayland":
            assert not covers, "the character covers the entry"

        velmora = atspi.application(pyatspi.Registry.getDesktop(0))
        window = wait_for("the main window", lambda: next((w for w in velmora if w is not None and w.name == "Velmora"), None))
        before = server.now()
        pressed = time.monotonic()
        atspi.named(window, "Pronounce", pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
        time.sleep(HEARD_WITHIN_S + 1.0)  # record real sound past the limit the speech must meet
        loud = [t for t, rms in server.loudness(before, server.now()) if rms > threshold]
        assert loud and loud[0] - pressed <= HEARD_WITHIN_S, "Pronounce was not heard within %.0f s" % HEARD_WITHIN_S
        print("Pronounce heard %.2f s after the press" % (loud[0] - pressed))

        for old in os.listdir(folder):
            if old.startswith("wayland-screenshot"):
                os.remove(os.path.join(folder, old))
        subprocess.run(["weston-screenshooter"], env=env, cwd=folder, timeout=15, capture_output=True)
        taken = [f for f in os.listdir(folder) if f.startswith("wayland-screenshot")]
        assert taken, "weston-screenshooter took no picture"
        shutil.move(os.path.join(folder, taken[0]), shot)
        print("screenshot: " + shot)
    except BaseException:
        weston_log.flush()
        print("weston said:\n" + open(weston_log.name).read()[-2000:])
        raise
    finally:
        if app:
            app.kill()
            app.wait()
        weston.terminate()
        weston.wait()
        server.close()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    exe, mode, shot = os.path.abspath(sys.argv[1]), sys.argv[2], os.path.abspath(sys.argv[3])
    need("weston", "weston-debug", "weston-screenshooter", "dbus-run-session", "pulseaudio", "parec")
    if mode == "xwayland":
        need("Xwayland")
    if importlib.util.find_spec("pyatspi") is None:
        skip("python3-pyatspi is not installed")
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
    for attempt in range(atspi.TRIES):
        result = subprocess.run(["dbus-run-session", "--", sys.executable, __file__, "--in-session", exe, mode, shot],
                                env=env, timeout=200)
        if result.returncode != atspi.REGISTRY_DOWN:
            sys.exit(result.returncode)
    skip("the accessibility registry never came up")


if __name__ == "__main__":
    if sys.argv[1] == "--in-session":
        in_session(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        main()
