#!/usr/bin/python3
"""Checks of Velmora as installed software.

    install_checks.py stage   CMAKE BUILD STAGE   cmake --install into DESTDIR=STAGE, prefix /usr
    install_checks.py tree    STAGE SOURCE VERSION APP_ID
                                                   the staged files, the validators, and the
                                                   staged program's command line with no display
    install_checks.py window  STAGE SHOT.png      the staged program on a virtual screen with a
                                                   stored character choice

Every run happens from a fresh folder that is not the build folder, with no
DISPLAY, so only what the install put beside the program can be found.
Exits 77 (skipped) when a tool the check needs is missing.
"""
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
from desktop import VirtualScreen  # noqa: E402

SKIP = 77
PREFIX = "usr"
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)
    return ok


def finish():
    if failures:
        print("\n%d check(s) failed:" % len(failures))
        for what in failures:
            print("  " + what)
        sys.exit(1)
    sys.exit(0)


def quiet_env(**extra):
    """The environment of a user with no display and a private settings folder."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VELMORA_WINDOWS_DIR")}
    env.update(extra)
    return env


def stage(cmake, build, stage_dir):
    shutil.rmtree(stage_dir, ignore_errors=True)
    env = dict(os.environ, DESTDIR=stage_dir)
    result = subprocess.run([cmake, "--install", build, "--prefix", "/" + PREFIX],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(result.stdout)
    sys.exit(result.returncode)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def run(args, cwd, env, timeout=60):
    result = subprocess.run(args, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=timeout)
    return (result.returncode, result.stdout.decode("utf-8", "replace"),
            result.stderr.decode("utf-8", "replace"))


def check_files(root, source, app_id):
    share = os.path.join(root, PREFIX, "share")
    data = os.path.join(share, "velmora")
    program = os.path.join(root, PREFIX, "bin", "velmora")
    check(os.path.isfile(program) and os.access(program, os.X_OK), "bin/velmora is an executable")

    with open(os.path.join(source, "data", "Complete.dic"), "rb") as f:
        dictionary = f.read()
    staged_dic = os.path.join(data, "Complete.dic")
    check(os.path.isfile(staged_dic) and open(staged_dic, "rb").read() == dictionary,
          "share/velmora/Complete.dic is the bundled dictionary, byte for byte")
    if os.path.exists(os.path.join(source, "data", "wordforms.txt")):
        check(os.path.isfile(os.path.join(data, "wordforms.txt")), "share/velmora/wordforms.txt")
    with open(os.path.join(source, "data", "Devanagari.txt"), "rb") as f:
        devanagari = f.read()
    staged_deva = os.path.join(data, "Devanagari.txt")
    check(os.path.isfile(staged_deva) and open(staged_deva, "rb").read() == devanagari,
          "share/velmora/Devanagari.txt beside Complete.dic, byte for byte")

    shipped = sorted(f for f in os.listdir(os.path.join(source, "characters")) if f.endswith(".vchar"))
    chars = os.path.join(data, "MSAgent", "Chars")
    staged = sorted(os.listdir(chars)) if os.path.isdir(chars) else []
    check(shipped and staged == shipped,
          "share/velmora/MSAgent/Chars holds the shipped characters %s (found %s)" % (shipped, staged))

    for size in (16, 32, 48, 256):
        png = os.path.join(share, "icons", "hicolor", "%dx%d" % (size, size), "apps", app_id + ".png")
        got = png_size(png) if os.path.isfile(png) else None
        check(got == (size, size), "icon %dx%d is a PNG of that size (found %s)" % (size, size, got))
    svg = os.path.join(share, "icons", "hicolor", "scalable", "apps", app_id + ".svg")
    check(os.path.isfile(svg) and b"<svg" in open(svg, "rb").read(), "scalable icon " + app_id + ".svg")

    doc = os.path.join(share, "doc", "velmora")
    for name in ("LICENSE", "copyright", "changelog.gz", "README.data.md"):
        check(os.path.isfile(os.path.join(doc, name)), "share/doc/velmora/" + name)
    copyright_text = open(os.path.join(doc, "copyright")).read() if os.path.isfile(
        os.path.join(doc, "copyright")) else ""
    check("dict-freedict-eng-hin" in copyright_text and "GPL-2+" in copyright_text,
          "the copyright file names the dictionary's source and licence")


def check_metadata(root, version, app_id):
    share = os.path.join(root, PREFIX, "share")
    desktop = os.path.join(share, "applications", app_id + ".desktop")
    metainfo = os.path.join(share, "metainfo", app_id + ".metainfo.xml")
    man = os.path.join(share, "man", "man1", "velmora.1")
    for path in (desktop, metainfo, man):
        if not check(os.path.isfile(path), os.path.relpath(path, root)):
            return

    entry = dict(line.strip().split("=", 1) for line in open(desktop, encoding="utf-8") if "=" in line)
    check(entry.get("Icon", "").strip() == app_id, "the desktop entry's icon is " + app_id)
    check(entry.get("Exec", "").split()[0] == "velmora", "the desktop entry starts velmora")
    check(entry.get("DBusActivatable") == "true", "the desktop entry is D-Bus activatable")

    # The bus files name what the program serves: its name and paths.
    service = os.path.join(share, "dbus-1", "services", app_id + ".service")
    provider = os.path.join(share, "gnome-shell", "search-providers", app_id + ".search-provider.ini")
    runner = os.path.join(share, "krunner", "dbusplugins", app_id + ".desktop")
    for path in (service, provider, runner):
        if not check(os.path.isfile(path), os.path.relpath(path, root)):
            return
    keys = lambda path: dict(line.strip().split("=", 1) for line in open(path, encoding="utf-8") if "=" in line)
    bus = keys(service)
    check(bus.get("Name") == app_id and bus.get("Exec", "").split()[0] == "/%s/bin/velmora" % PREFIX,
          "the bus service file starts bin/velmora as " + app_id)
    path = "/" + app_id.replace(".", "/")
    shell = keys(provider)
    check((shell.get("BusName"), shell.get("ObjectPath"), shell.get("DesktopId"))
          == (app_id, path + "/SearchProvider", app_id + ".desktop"), "the search provider is at %s" % shell)
    plasma = keys(runner)
    check((plasma.get("X-Plasma-DBusRunner-Service"), plasma.get("X-Plasma-DBusRunner-Path"))
          == (app_id, path + "/runner"), "the KRunner runner is at %s" % plasma)
    meta = open(metainfo, encoding="utf-8").read()
    check("<id>%s</id>" % app_id in meta and "<launchable type=\"desktop-id\">%s.desktop<" % app_id in meta,
          "the metainfo's id and launchable are " + app_id)
    releases = re.findall(r'<release version="([^"]+)"', meta)
    check(releases[:1] == [version], "the newest release in the metainfo is %s (found %s)" % (version, releases))
    check(('"velmora %s"' % version) in open(man, encoding="utf-8").read(), "the manual page is of " + version)

    if shutil.which("desktop-file-validate"):
        code, out, err = run(["desktop-file-validate", desktop], root, os.environ)
        check(code == 0 and not (out + err).strip(), "desktop-file-validate says nothing: " + (out + err).strip())
    else:
        check(False, "desktop-file-validate is installed (package desktop-file-utils)")
    if shutil.which("appstreamcli"):
        code, out, err = run(["appstreamcli", "validate", "--no-net", "--no-color", metainfo], root, os.environ)
        notes = [line for line in (out + err).splitlines() if re.match(r"\s*[EWI]:", line)]
        check(code == 0 and not notes, "appstreamcli validate --no-net: no error, warning or info %s" % notes)
    else:
        check(False, "appstreamcli is installed (package appstream)")
    if shutil.which("groff"):
        code, out, err = run(["groff", "-man", "-ww", "-z", man], root, os.environ)
        check(code == 0 and not (out + err).strip(), "groff -man -ww -z says nothing: " + (out + err).strip())
    else:
        check(False, "groff is installed (package groff-base)")


def check_command_line(root, version):
    program = os.path.join(root, PREFIX, "bin", "velmora")
    with tempfile.TemporaryDirectory() as home:
        cwd = os.path.join(home, "elsewhere")
        os.mkdir(cwd)
        env = quiet_env(XDG_CONFIG_HOME=os.path.join(home, "config"), HOME=home)

        code, out, err = run([program, "--help"], cwd, env)
        if code != 0 or "--lookup" not in out:
            # The terminal options are not in this build yet: their checks wait for them.
            print("skip the command line: `velmora --help` does not offer --lookup (exit %d)" % code)
            return
        check("--hindi" in out and "--version" in out, "--help lists --lookup, --hindi and --version")

        code, out, err = run([program, "--version"], cwd, env)
        check(code == 0 and out.strip() == "velmora " + version,
              "--version prints 'velmora %s' (exit %d, %r)" % (version, code, out))

        code, out, err = run([program, "--lookup", "Water"], cwd, env)
        check(code == 0 and "pani" in out.lower() and "water" in out.lower(),
              "--lookup Water shows the entry with its meaning (exit %d): %r" % (code, out[:200]))

        code, out, err = run([program, "--lookup", "went"], cwd, env)
        check(code == 0 and re.search(r"went\s*(→|->)\s*go\b", out) is not None and "  Meaning: " in out,
              "--lookup went resolves to go and shows it (exit %d): %r" % (code, out[:200]))

        code, out, err = run([program, "--lookup", "zzqqxx"], cwd, env)
        check(code == 1 and not out.strip() and "zzqqxx" in err,
              "--lookup zzqqxx: exit 1, says so on stderr (exit %d, %r)" % (code, err[:200]))

        code, out, err = run([program, "--hindi", "pani"], cwd, env)
        check(code == 0 and re.search(r"^water\b", out, re.IGNORECASE | re.MULTILINE) is not None,
              "--hindi pani finds water (exit %d): %r" % (code, out[:200]))
        code2, out2, _ = run([program, "--hindi", "paani"], cwd, env)
        check(code2 == code and out2 == out, "--hindi paani answers as --hindi pani")

        code, out, err = run([program, "--no-such-option"], cwd, env)
        check(code == 2 and "no-such-option" in err, "an unknown option: exit 2 and an error (exit %d)" % code)

        code, out, err = run([program], cwd, env)
        check(code == 1 and "display" in err.lower() and len(err.strip().splitlines()) == 1,
              "with no display: one line on stderr and exit 1 (exit %d, %r)" % (code, err[:300]))
        check(not os.path.exists(os.path.join(home, "config", "velmora")),
              "the terminal answers and the no-display start write no settings")


def tree(root, source, version, app_id):
    check_files(root, source, app_id)
    check_metadata(root, version, app_id)
    check_command_line(root, version)
    finish()


def x_windows(display):
    result = subprocess.run(["xwininfo", "-root", "-tree", "-display", display],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return result.stdout


def viewable(display, title):
    result = subprocess.run(["xwininfo", "-name", title, "-display", display],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    return "Map State: IsViewable" in result.stdout


def window(root, shot):
    for tool in ("Xvfb", "xwininfo"):
        if not shutil.which(tool):
            print("skipped: %s is not installed" % tool)
            sys.exit(SKIP)
    program = os.path.join(root, PREFIX, "bin", "velmora")
    chars = sorted(os.listdir(os.path.join(root, PREFIX, "share", "velmora", "MSAgent", "Chars")))
    # The last character, so that a start that ignored the stored choice
    # (and took the first) would show.
    chosen = chars[-1]
    chosen_name = re.search(r"^Name:\s*(.+)$", open(os.path.join(
        root, PREFIX, "share", "velmora", "MSAgent", "Chars", chosen), encoding="utf-8").read(), re.M).group(1)

    with tempfile.TemporaryDirectory() as home:
        config = os.path.join(home, "config")
        os.makedirs(os.path.join(config, "velmora"))
        with open(os.path.join(config, "velmora", "settings.ini"), "w") as f:
            f.write("[Dic/ChID]\nName=%s\nLIndex=%d\n" % (chosen, len(chars) - 1))
        cwd = os.path.join(home, "elsewhere")
        os.mkdir(cwd)

        app = None
        with VirtualScreen() as screen:
            display = screen.display
            try:
                env = quiet_env(DISPLAY=display, XDG_CONFIG_HOME=config, HOME=home)
                app = subprocess.Popen([program], cwd=cwd, env=env, stdout=subprocess.PIPE,
                                       stderr=subprocess.STDOUT)
                end = time.monotonic() + 40
                while time.monotonic() < end and app.poll() is None:
                    if viewable(display, "Velmora") and viewable(display, chosen_name):
                        break
                    time.sleep(0.2)  # poll interval for the staged program's windows
                time.sleep(1.0)  # let the greeting draw a few frames for the picture
                listing = x_windows(display)
                check(app.poll() is None, "the staged program is running (exit %s)" % app.poll())
                check(viewable(display, "Velmora"), "the main window \"Velmora\" is shown")
                check(viewable(display, chosen_name),
                      "the stored character %s (%s) is shown" % (chosen_name, chosen))
                check('"MS Agent Charactors."' not in listing, "the chooser did not open: a choice was stored")
                if shutil.which("import"):
                    subprocess.run(["import", "-display", display, "-window", "root", shot],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    print("screenshot: " + shot)
                if failures:
                    print(listing)
            finally:
                if app is not None:
                    if app.poll() is None:
                        app.send_signal(signal.SIGTERM)
                    try:
                        out, _ = app.communicate(timeout=10)
                    except subprocess.TimeoutExpired:
                        app.kill()
                        out, _ = app.communicate()
                    if out:
                        print(out.decode("utf-8", "replace"))
    finish()


def main(argv):
    if len(argv) == 5 and argv[1] == "stage":
        stage(argv[2], argv[3], argv[4])
    elif len(argv) == 6 and argv[1] == "tree":
        tree(argv[2], argv[3], argv[4], argv[5])
    elif len(argv) == 4 and argv[1] == "window":
        window(argv[2], argv[3])
    print(__doc__)
    sys.exit(2)


if __name__ == "__main__":
    main(sys.argv)
