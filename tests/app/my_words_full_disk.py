#!/usr/bin/python3
"""My words and the settings on a disk that is full, then read-only, with
the real program on a private virtual screen:

- the data and settings folders on a small tmpfs that is filled up;
- Ctrl+D in the main window: the word is not kept, a message box says so,
  the terminal says why, the old list is the same byte for byte, no
  temporary file is left, and the program goes on;
- the same tmpfs made read-only: Ctrl+D and Ctrl+= (the text size, kept in
  the settings) fail the same way, the settings file untouched;
- `velmora --my-words` then still prints the old list.

    my_words_full_disk.py <velmora executable>

The tmpfs is mounted in a mount namespace of the test's own (as root, or
as a user namespace's root), so it goes away with the test. Exits 77
(skipped) when that is not permitted, or when Xvfb or xdotool are missing.
"""
import errno
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import VirtualScreen, need, skip, stored_character_home, wait_for, window_of, xdotool  # noqa: E402

OLD_LIST = ("English\tRoman Hindi\tDevanagari\tWord type\tExample\n"
            "Water\tPaani\t\tNoun\tA glass of water.\n"
            "Go\tJaana\t\tVerb\tGo home.\n").encode()


def main():
    exe = os.path.abspath(sys.argv[1])
    need("Xvfb", "xdotool", "unshare", "mount")
    own = [] if os.geteuid() == 0 else ["--map-root-user"]
    probe = subprocess.run(["unshare", "--mount"] + own + ["true"], capture_output=True, text=True)
    if probe.returncode != 0:
        skip("a private mount namespace is not permitted here: " + probe.stderr.strip())
    sys.exit(subprocess.run(["unshare", "--mount"] + own + [sys.executable, __file__, "--inside", exe],
                            timeout=240).returncode)


def fill(folder):
    """Writes until the file system has no room left, and proves it."""
    for name in ("filler", "probe"):
        fd = os.open(os.path.join(folder, name), os.O_WRONLY | os.O_CREAT)
        try:
            while True:
                os.write(fd, b"\0" * 4096)
        except OSError as e:
            assert e.errno == errno.ENOSPC, e
        finally:
            os.close(fd)
    assert os.path.getsize(os.path.join(folder, "probe")) == 0, "the tmpfs still takes data after being filled"
    os.remove(os.path.join(folder, "probe"))


def main_inside(exe):
    disk = tempfile.mkdtemp(prefix="velmora-full-")
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=512k,mode=0755", "tmpfs", disk],
                             capture_output=True, text=True)
    if mounted.returncode != 0:
        skip("mounting a tmpfs is not permitted here: " + mounted.stderr.strip())
    home = stored_character_home(exe)
    config = os.path.join(disk, "config")
    shutil.copytree(home, config)
    shutil.rmtree(home)
    settings_file = os.path.join(config, "velmora", "settings.ini")
    words = os.path.join(disk, "data", "velmora")
    os.makedirs(words)
    list_file = os.path.join(words, "my-words.tsv")
    with open(list_file, "wb") as f:
        f.write(OLD_LIST)
    with open(settings_file, "rb") as f:
        old_settings = f.read()
    fill(disk)

    env = dict(os.environ, XDG_CONFIG_HOME=config, XDG_DATA_HOME=os.path.join(disk, "data"),
               QT_QPA_PLATFORM="xcb", DBUS_SESSION_BUS_ADDRESS="disabled:")
    log = tempfile.TemporaryFile()

    def said():
        log.seek(0)
        return log.read().decode(errors="replace")

    with VirtualScreen("1366x768x24") as screen:
        env["DISPLAY"] = screen.display
        app = subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL, stderr=log)
        try:
            main_window = window_of(screen.display, "Velmora")

            def refused(keys, what, reason):
                xdotool(screen.display, "windowfocus", "--sync", main_window)
                xdotool(screen.display, "key", "--clearmodifiers", keys)
                box = window_of(screen.display, "Dictionary")
                wait_for("the terminal to say %r and %r" % (what, reason),
                         lambda: True if what in said() and reason in said().split(what)[-1] else None, 10)
                xdotool(screen.display, "windowfocus", "--sync", box)
                xdotool(screen.display, "key", "Return")
                wait_for("the message box to close", lambda: None if xdotool(
                    screen.display, "search", "--onlyvisible", "--name", "^Dictionary$").stdout.strip() else True)
                assert app.poll() is None, "the program ended after %s" % keys
                with open(list_file, "rb") as f:
                    assert f.read() == OLD_LIST, "the old list changed after %s" % keys
                assert os.listdir(words) == ["my-words.tsv"], "left behind: %s" % os.listdir(words)
                print("%s refused (%s): a message box, the old list intact" % (keys, reason))

            try:
                refused("ctrl+d", "is not added to My words", os.strerror(errno.ENOSPC))
                os.remove(os.path.join(disk, "filler"))
                subprocess.run(["mount", "-o", "remount,ro", disk], check=True)
                refused("ctrl+d", "is not added to My words", os.strerror(errno.EROFS))
                refused("ctrl+equal", "is used but not kept", os.strerror(errno.EROFS))
            except SystemExit:
                print(said())
                raise
            with open(settings_file, "rb") as f:
                assert f.read() == old_settings, "the settings file changed"
        finally:
            app.kill()
            app.wait()

    listed = subprocess.run([exe, "--my-words"], env=env, capture_output=True, text=True, timeout=30)
    assert listed.returncode == 0, listed
    assert listed.stdout == "Water (Noun): Paani\nGo (Verb): Jaana\n", listed.stdout
    print("--my-words still prints the old list")


if __name__ == "__main__":
    if sys.argv[1] == "--inside":
        main_inside(sys.argv[2])
    else:
        main()
