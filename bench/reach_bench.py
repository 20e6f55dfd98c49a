#!/usr/bin/python3
"""How fast Velmora answers from outside its window (a benchmark, not a test):

- `velmora WORD` against a running window: from the command's start until
  the window's selected entry, read through the accessibility interface,
  is the word's;
- one search-provider query (GetInitialResultSet, then GetResultMetas), a
  round trip on the session bus.

    reach_bench.py <velmora executable> [rounds]

Runs on a private virtual screen and session bus, like tests/reach.
"""
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "reach"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "app"))
import bus_session  # noqa: E402
from desktop import VirtualScreen, stored_character_home  # noqa: E402

WORDS = ["water", "fire", "abandon", "go", "table", "house"]


def in_session(exe, rounds):
    import atspi_access as atspi
    from gi.repository import Gio, GLib
    if not atspi.registry_up():
        sys.exit("the accessibility registry did not come up")
    first = bus_session.start(exe, stored_character_home(exe))
    try:
        window = bus_session.Window()
        shown = []
        for i in range(rounds):
            word = WORDS[i % len(WORDS)]
            began = time.monotonic()
            subprocess.run([exe, word], check=True)
            while window.selected() != word.capitalize():
                time.sleep(0.0005)
            shown.append((time.monotonic() - began) * 1000)
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        iface = "org.gnome.Shell.SearchProvider2"
        path = bus_session.PATH + "/SearchProvider"
        queries = []
        for i in range(rounds * 5):
            began = time.monotonic()
            ids = bus.call_sync(bus_session.APP, path, iface, "GetInitialResultSet",
                                GLib.Variant("(as)", ([WORDS[i % len(WORDS)][:3]],)), None, 0, 5000, None)[0]
            bus.call_sync(bus_session.APP, path, iface, "GetResultMetas", GLib.Variant("(as)", (ids,)), None, 0,
                          5000, None)
            queries.append((time.monotonic() - began) * 1000)
        print("velmora WORD to the entry shown: median %.1f ms, max %.1f ms (%d runs; goal under 50 ms)"
              % (statistics.median(shown), max(shown), len(shown)))
        print("search provider query and metas: median %.2f ms, max %.2f ms (%d runs; goal under 10 ms)"
              % (statistics.median(queries), max(queries), len(queries)))
    finally:
        first.kill()
        first.wait()


if __name__ == "__main__":
    if sys.argv[1] == "--in-session":
        in_session(sys.argv[2], int(sys.argv[3]))
    else:
        exe = os.path.abspath(sys.argv[1])
        rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
        with VirtualScreen() as screen:
            env = dict(os.environ, DISPLAY=screen.display)
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
            sys.exit(subprocess.run(["dbus-run-session", "--", sys.executable, __file__, "--in-session", exe,
                                     str(rounds)], env=env).returncode)
