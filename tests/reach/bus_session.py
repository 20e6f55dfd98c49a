#!/usr/bin/python3
"""One running Velmora on a real session bus and a private virtual screen,
driven from outside as the desktop would, and read back through the
accessibility interface:

    bus_session.py <velmora executable> answers    second velmora, --selection, search provider, KRunner
    bus_session.py <velmora executable> hostile    bad calls on the bus: errors or nothing; the window keeps answering
    bus_session.py <velmora executable> alone      no session bus, or a name owner that never answers
    bus_session.py <velmora executable> activated  started by the bus for a search: no window until asked
    bus_session.py <velmora executable> firstrun   a word while the first run's chooser is open

Exits 77 (skipped) when Xvfb, dbus, gdbus, xclip, xdotool or pyatspi are
missing, or when the accessibility registry never comes up.
"""
import importlib.util
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "app"))
from desktop import VirtualScreen, need, skip, stored_character_home, wait_for, xdotool  # noqa: E402
import atspi_access as atspi  # noqa: E402

APP = "org.example.velmora"
PATH = "/org/example/velmora"


def gdbus(path, method, *args, timeout=5):
    return subprocess.run(["gdbus", "call", "--session", "--timeout", "3", "--dest", APP, "--object-path", path,
                           "--method", method] + list(args), capture_output=True, text=True, timeout=timeout)


def start(exe, config, **extra):
    env = dict(os.environ, XDG_CONFIG_HOME=config, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.update(extra)
    return subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)


def client(exe, *args, env=None):
    began = time.monotonic()
    result = subprocess.run([exe] + list(args), capture_output=True, text=True, timeout=10,
                            env=dict(os.environ, QT_QPA_PLATFORM="xcb", **(env or {})))
    return result, time.monotonic() - began


class Window:
    """The running window as a screen reader sees it."""

    def __init__(self):
        import pyatspi
        self.app = atspi.application(pyatspi.Registry.getDesktop(0))
        self.main = wait_for("the main window", lambda: next((w for w in self.app if w is not None and w.name == "Velmora"), None))
        lists = (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TREE)
        self.table = atspi.find(self.main, lambda n: n.name == "English Words" and n.getRole() in lists).queryTable()
        self.search = atspi.named(self.main, "Search")

    def selected(self):
        rows = self.table.getSelectedRows()
        return self.table.getAccessibleAt(rows[0], 0).name if rows else None

    def shows(self, word, timeout=5):
        wait_for("the window to show %r (it shows %r)" % (word, self.selected()),
                 lambda: True if self.selected() == word else None, timeout)

    def notice(self):
        import pyatspi
        node = atspi.find(self.main, lambda n: n.getRole() == pyatspi.ROLE_LABEL and "dictionary" in (n.name or ""))
        return node.name if node is not None else None


def top_levels(display, pid):
    found = xdotool(display, "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", ".").stdout.split()
    return sorted(found)


def answers(exe, display):
    config = stored_character_home(exe)
    first = start(exe, config)
    try:
        window = Window()
        shown = top_levels(display, first.pid)
        assert len(shown) >= 2, "the main window and the character are not both shown: %s" % shown

        result, took = client(exe, "water")
        assert result.returncode == 0 and took < 1.0, "velmora water: exit %d after %.2f s" % (result.returncode, took)
        window.shows("Water")
        print("velmora water: exit 0 in %.0f ms, the window shows Water" % (took * 1000))

        # Started from an X11 launcher: the running window ends the launch's
        # busy feedback.
        from Xlib import X, display as xdisplay
        watcher = xdisplay.Display(display)
        root = watcher.screen().root
        root.change_attributes(event_mask=X.PropertyChangeMask)
        watcher.sync()
        result, took = client(exe, env={"DESKTOP_STARTUP_ID": "velmora-test-7_TIME4242"})
        assert result.returncode == 0, "a second plain velmora: exit %d" % result.returncode
        begin, more = watcher.intern_atom("_NET_STARTUP_INFO_BEGIN"), watcher.intern_atom("_NET_STARTUP_INFO")
        pieces = []

        def removed():
            # The message comes in pieces of 20 bytes; a zero byte ends it.
            while watcher.pending_events():
                event = watcher.next_event()
                if event.type == X.ClientMessage and event.client_type in (begin, more):
                    pieces.append(bytes(event.data[1]))
                    if b"\0" in pieces[-1]:
                        return b"".join(pieces).split(b"\0")[0].decode()
            return None
        message = wait_for("the launch feedback to end", removed, 5)
        assert message.startswith("remove: ID=velmora-test-7"), message
        print("a startup id handed on: the running window sent %r" % message)

        result, _ = client(exe, "xyzzyq")
        assert result.returncode == 0
        wait_for("the not-found notice", lambda: window.notice(), 5)
        # The window has answered a later request: a second window or
        # character for the plain velmora would be there by now.
        import pyatspi
        apps = [a for a in pyatspi.Registry.getDesktop(0) if a is not None and (a.name or "").lower() == "velmora"]
        assert len(apps) == 1 and top_levels(display, first.pid) == shown, "a second window or character appeared"
        print("a second plain velmora: exit 0, still one window and one character")
        assert window.selected() == "Water", "a word not found moved the selection"
        print("velmora xyzzyq: the entry stays, the notice says %r" % window.notice())

        subprocess.run(["xclip", "-selection", "primary"], input=" Went, ", text=True, timeout=5, check=True)
        result, _ = client(exe, "--selection")
        assert result.returncode == 0, "velmora --selection: exit %d %s" % (result.returncode, result.stderr)
        window.shows("Go")
        print("velmora --selection with ' Went, ' selected: the window shows Go")

        out = gdbus(PATH + "/SearchProvider", "org.gnome.Shell.SearchProvider2.GetInitialResultSet", '["wat"]')
        ids = [word.strip(" '") for word in out.stdout.strip("()[],\n").split(",") if word.strip(" '")]
        assert out.returncode == 0 and len(ids) >= 3, "GetInitialResultSet: %s %s" % (out.stdout, out.stderr)
        metas = gdbus(PATH + "/SearchProvider", "org.gnome.Shell.SearchProvider2.GetResultMetas",
                      "[%s]" % ",".join("'%s'" % i for i in ids))
        assert all(name.startswith("Wat") for name in re.findall(r"'name': <'([^']*)'", metas.stdout)), metas.stdout
        water = gdbus(PATH + "/SearchProvider", "org.gnome.Shell.SearchProvider2.GetInitialResultSet", '["water"]')
        first_id = water.stdout.split("'")[1]
        metas_water = gdbus(PATH + "/SearchProvider", "org.gnome.Shell.SearchProvider2.GetResultMetas",
                            "['%s']" % first_id)
        assert "'Water \u2014 Pani (Noun)'" in metas_water.stdout, "GetResultMetas: %s" % metas_water.stdout
        last = ids[-1]
        name = metas.stdout.split("'id': <'%s'>, 'name': <'" % last)[1].split(" \u2014")[0]
        out = gdbus(PATH + "/SearchProvider", "org.gnome.Shell.SearchProvider2.ActivateResult", last, '["wat"]', "0")
        assert out.returncode == 0, out.stderr
        window.shows(name)
        print("search provider: %d results for 'wat'; ActivateResult shows %s" % (len(ids), name))

        out = gdbus(PATH + "/runner", "org.kde.krunner1.Match", "water")
        assert out.returncode == 0 and "'Water \u2014 Pani (Noun)'" in out.stdout, "Match: %s" % out.stdout
        print("KRunner Match answers 'water'")
    finally:
        first.kill()
        first.wait()


def hostile(exe, display):
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    config = stored_character_home(exe)
    first = start(exe, config)

    def call(path, iface, method, args, signature=None):
        try:
            bus.call_sync(APP, path, iface, method, args, None, Gio.DBusCallFlags.NONE, 5000, None)
            return None
        except GLib.Error as error:
            return error.message

    def rss():
        with open("/proc/%d/status" % first.pid) as f:
            return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))
    try:
        window = Window()
        result, _ = client(exe, "water")
        window.shows("Water")
        before = rss()
        app, shell, runner = "org.freedesktop.Application", "org.gnome.Shell.SearchProvider2", "org.kde.krunner1"
        huge = "a" * (1 << 20)
        lookup = lambda value: GLib.Variant("(sava{sv})", ("lookup", [value], {}))
        refused = {
            "a 1 MB word": call(PATH, app, "ActivateAction", lookup(GLib.Variant("s", huge))),
            "control characters": call(PATH, app, "ActivateAction", lookup(GLib.Variant("s", "\x01\x02\t\x1b\x7f"))),
            "an empty word": call(PATH, app, "ActivateAction", lookup(GLib.Variant("s", ""))),
            "a number for the word": call(PATH, app, "ActivateAction", lookup(GLib.Variant("i", 5))),
            "an unknown action": call(PATH, app, "ActivateAction", GLib.Variant("(sava{sv})", ("rm", [], {}))),
            "wrong argument types": call(PATH, app, "Activate", GLib.Variant("(s)", ("x",))),
            "a thousand words to Open": call(PATH, app, "Open", GLib.Variant("(asa{sv})", (["w"] * 1000, {}))),
            "bytes for a word": call(PATH, app, "Open", GLib.Variant("(aya{sv})", (b"\xff\xfe", {}))),
            "a result id out of range": call(PATH + "/SearchProvider", shell, "ActivateResult",
                                             GLib.Variant("(sasu)", ("99999999", [], 0))),
        }
        for what, error in refused.items():
            assert error, "%s was taken without an error" % what
            print("%s: %s" % (what, error.split(": ", 1)[-1][:90]))
        # Quiet answers: nothing found, nothing shown.
        assert call(PATH + "/SearchProvider", shell, "GetInitialResultSet", GLib.Variant("(as)", ([huge],))) is None
        assert call(PATH + "/SearchProvider", shell, "GetResultMetas",
                    GLib.Variant("(as)", ([str(i) for i in range(100000)],))) is None
        assert call(PATH + "/runner", runner, "Match", GLib.Variant("(s)", (huge,))) is None
        window.shows("Water", 1)

        # A thousand calls in a second, none waited for: the last word wins.
        began = time.monotonic()
        for i in range(1000):
            word = "fire" if i == 999 else ("water", "earth", "xyzzyq")[i % 3]
            bus.call(APP, PATH, app, "ActivateAction", lookup(GLib.Variant("s", word)), None,
                     Gio.DBusCallFlags.NONE, 5000, None, None, None)
        bus.flush_sync(None)
        print("1000 calls sent in %.2f s" % (time.monotonic() - began))
        context = GLib.MainContext.default()
        end = time.monotonic() + 3
        while time.monotonic() < end:
            context.iteration(False)
        window.shows("Fire", 10)

        # The window still answers the keyboard.
        focus = xdotool(display, "search", "--onlyvisible", "--name", "^Velmora$").stdout.split()[0]
        xdotool(display, "windowfocus", "--sync", focus)
        window.search.queryComponent().grabFocus()
        xdotool(display, "key", "--clearmodifiers", "ctrl+a", "BackSpace", "a", "b", "a", "n")
        window.shows("Abandon", 10)
        grown = rss() - before
        # AddressSanitizer keeps freed memory in quarantine: no bound to check there.
        with open("/proc/%d/maps" % first.pid) as f:
            sanitized = "libasan" in f.read()
        assert sanitized or grown < 30 * 1024, "the window grew by %d KiB" % grown
        print("after the hostile calls the window answers typing (Abandon); memory grew %d KiB%s"
              % (grown, " (sanitizer build: not bounded)" if sanitized else ""))
        assert not os.path.exists(os.path.join(config, "velmora", "settings.ini.lock"))
        assert first.poll() is None, "the window ended"
    finally:
        first.kill()
        first.wait()


def alone(exe, display):
    config = stored_character_home(exe)
    env = dict(os.environ, XDG_CONFIG_HOME=config, QT_QPA_PLATFORM="xcb")
    # No session bus: the window starts as it always did, with one line.
    lone = subprocess.Popen([exe], env=dict(env, DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent/bus"),
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        wait_for("the window with no bus", lambda: top_levels(display, lone.pid) or None, 20)
    finally:
        lone.kill()
        _, err = lone.communicate()
    lines = [line for line in err.splitlines() if "session bus" in line]
    assert len(lines) == 1 and "session bus" in lines[0], "stderr with no bus: %r" % err
    print("no session bus: the window starts; stderr says %r" % lines[0])

    # The name held by a program that never answers.
    squatter = subprocess.Popen([sys.executable, "-c", """
import os, signal
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
bus.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus', 'RequestName',
              GLib.Variant('(su)', ('%s', 4)), None, Gio.DBusCallFlags.NONE, 5000, None)
print('owned', flush=True)
os.kill(os.getpid(), signal.SIGSTOP)  # holds the name, answers nothing
""" % APP], stdout=subprocess.PIPE, text=True)
    try:
        assert squatter.stdout.readline().strip() == "owned"
        began = time.monotonic()
        second = subprocess.Popen([exe, "water"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  text=True)
        wait_for("a window of its own", lambda: top_levels(display, second.pid) or None, 20)
        took = time.monotonic() - began
        second.kill()
        _, err = second.communicate()
        assert 1 < took < 10, "the window took %.1f s behind a silent name owner" % took
        assert "does not answer" in err, "stderr: %r" % err
        print("a name owner that never answers: a window of its own after %.1f s" % took)
    finally:
        squatter.kill()
        squatter.wait()


def activated(exe, display):
    """No Velmora runs: the bus starts one for the search, which opens no
    window until a result is chosen."""
    config = stored_character_home(exe)
    out = gdbus(PATH + "/SearchProvider", "org.gnome.Shell.SearchProvider2.GetInitialResultSet", '["water"]',
                timeout=30)
    assert out.returncode == 0 and "'" in out.stdout, "the bus-started search: %s %s" % (out.stdout, out.stderr)
    owner = subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                            "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                            APP], capture_output=True, text=True, timeout=5).stdout
    pid = int(re.search(r"uint32 (\d+)", owner).group(1))
    try:
        # A second call answered shows the program past its start, where a
        # window would have been made.
        metas = gdbus(PATH + "/SearchProvider", "org.gnome.Shell.SearchProvider2.GetResultMetas",
                      "['%s']" % out.stdout.split("'")[1])
        assert metas.returncode == 0, "GetResultMetas: %s" % metas.stderr
        assert top_levels(display, pid) == [], "the bus-started Velmora shows a window before it is asked"
        print("the bus started Velmora for a search: %s, no window" % out.stdout.strip())
        first = out.stdout.split("'")[1]
        chosen = gdbus(PATH + "/SearchProvider", "org.gnome.Shell.SearchProvider2.ActivateResult", first, '["water"]', "0")
        assert chosen.returncode == 0, "ActivateResult: %s" % chosen.stderr
        wait_for("the window once a result is chosen", lambda: top_levels(display, pid) or None, 20)
        Window().shows("Water")
        print("ActivateResult opens the window at Water")
    finally:
        os.kill(pid, 9)


def firstrun(exe, display):
    """The first run: the character chooser is open, modal, while the
    window is being made. A second velmora meanwhile makes no second window
    or chooser; its word waits."""
    config = tempfile.mkdtemp(prefix="velmora-firstrun-")
    first = start(exe, config)
    try:
        shown = wait_for("the character chooser", lambda: top_levels(display, first.pid) or None, 20)
        time.sleep(0.5)  # the chooser's windows settle on the real X server before they are counted
        shown = top_levels(display, first.pid)
        result, took = client(exe, "water")
        assert result.returncode == 0, "velmora water during the chooser: exit %d" % result.returncode
        # The word waits while the chooser is open, so nothing it does can be
        # waited for. Two searches answered after it, one at a time, are
        # handled on the window's thread after the word and its gathering turn
        # of the event loop: a second window made for the word is mapped by then.
        for _ in range(2):
            synced = gdbus(PATH + "/SearchProvider", "org.gnome.Shell.SearchProvider2.GetInitialResultSet",
                           '["water"]', timeout=30)
            assert synced.returncode == 0, "a search during the chooser: %s" % synced.stderr
        assert top_levels(display, first.pid) == shown, "a second window or chooser opened: %s, was %s" % (
            top_levels(display, first.pid), shown)
        print("velmora water while the first run's chooser is open: exit 0 in %.0f ms, no second window"
              % (took * 1000))
    finally:
        first.kill()
        first.wait()


def in_session(exe, which):
    if which not in ("alone", "firstrun") and not atspi.registry_up():
        sys.exit(atspi.REGISTRY_DOWN)
    {"answers": answers, "hostile": hostile, "alone": alone, "activated": activated,
     "firstrun": firstrun}[which](exe, os.environ["DISPLAY"])


def main():
    exe, which = os.path.abspath(sys.argv[1]), sys.argv[2]
    need("Xvfb", "dbus-run-session", "gdbus", "xclip", "xdotool")
    if importlib.util.find_spec("pyatspi") is None or importlib.util.find_spec("gi") is None:
        skip("python3-pyatspi is not installed")
    for attempt in range(atspi.TRIES):
        with VirtualScreen() as screen, tempfile.TemporaryDirectory() as services:
            env = dict(os.environ, DISPLAY=screen.display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=stored_character_home(exe))
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
            # The session bus as installed: it can start Velmora by its service file.
            with open(os.path.join(services, APP + ".service"), "w") as f:
                f.write("[D-BUS Service]\nName=%s\nExec=%s --gapplication-service\n" % (APP, exe))
            with open(os.path.join(services, "session.conf"), "w") as f:
                f.write('<busconfig><include>/usr/share/dbus-1/session.conf</include>'
                        '<servicedir>%s</servicedir></busconfig>' % services)
            result = subprocess.run(["dbus-run-session", "--config-file", os.path.join(services, "session.conf"),
                                     "--", sys.executable, __file__, "--in-session", exe, which],
                                    env=env, timeout=150)
        if result.returncode != atspi.REGISTRY_DOWN:
            sys.exit(result.returncode)
    skip("the accessibility registry never came up on the virtual screen")


if __name__ == "__main__":
    if sys.argv[1] == "--in-session":
        in_session(sys.argv[2], sys.argv[3])
    else:
        main()
