#!/usr/bin/env python3
"""One namespace per folder: every named namespace a C++ file of a code
folder opens is its folder's namespace or one nested in it, never another
folder's nor one named after another folder inside its own (anonymous
namespaces are free). A forward declaration of another
folder's class is an include of its header instead.

    one_namespace_per_folder.py <source tree>

Fails listing every offending opening as file:line.
"""
import pathlib
import re
import sys

FOLDERS = {
    "base": "velmora",
    "charfile": "velmora::charfile",
    "character": "velmora::character",
    "voice": "velmora::voice",
    "agent": "velmora::agent",
    "tools": "velmora::dicbuild",
    "dictionary": "velmora::dictionary",
    "reach": "velmora::reach",
    "windows": "velmora::windows",
    "app": "velmora::app",
}
OTHERS = {own: [n for n in FOLDERS.values() if n != own and n != "velmora"] for own in FOLDERS.values()}
# A namespace nested in a folder's own and named after another folder
# (velmora::app::agent) is a forward declaration that lost its way.
SHORT = {n.split("::")[-1] for n in FOLDERS.values() if n != "velmora"}

# Comments, string and character literals, blanked with their newlines kept
# so that line numbers still hold.
NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
TOKENS = re.compile(r"\bnamespace\s+((?:\w+\s*::\s*)*\w+)?\s*([{=])|[{}]")


def within(name, space):
    return name == space or name.startswith(space + "::")


def faults_in(path, own):
    text = NOISE.sub(lambda m: "\n" * m.group(0).count("\n"), path.read_text(encoding="utf-8"))
    scopes = []  # the namespace each open brace belongs to, None for other braces
    faults = []
    for match in TOKENS.finditer(text):
        token = match.group(0)
        if token == "}":
            if scopes:
                scopes.pop()
            continue
        if token == "{" or match.group(2) == "=":  # a block, or a namespace alias
            if token == "{":
                scopes.append(None)
            continue
        enclosing = next((s for s in reversed(scopes) if s is not None), "")
        if match.group(1) is None:  # anonymous
            scopes.append(enclosing or "(anonymous)")
            continue
        name = re.sub(r"\s+", "", match.group(1))
        full = f"{enclosing}::{name}" if enclosing and enclosing != "(anonymous)" else name
        scopes.append(full)
        nested = full[len(own) + 2 :].split("::") if full.startswith(own + "::") else []
        if (
            not within(full, own)
            or any(within(full, other) for other in OTHERS[own])
            or (own != "velmora" and SHORT.intersection(nested))
        ):
            line = text.count("\n", 0, match.start()) + 1
            faults.append(f"{path}:{line}: namespace {full} (the folder's is {own})")
    return faults


root = pathlib.Path(sys.argv[1])
faults = []
checked = 0
for folder, own in FOLDERS.items():
    for path in sorted((root / folder).rglob("*")):
        if path.suffix in (".h", ".cpp"):
            checked += 1
            faults += faults_in(path, own)
print("\n".join(faults) or f"{checked} files, each in its folder's namespace")
sys.exit(1 if faults else 0)
