#!/usr/bin/env python3
"""The README tells a newcomer how to build and test; dev.sh does it. Fails
when they part: the stages of `./dev.sh test` listed in another order or
under other names, a package list the README names that dev.sh does not
read (or the reverse), a quick-start command dev.sh does not take.

    readme_matches_dev.py <source tree>
"""
import re
import subprocess
import sys

root = sys.argv[1]
readme = open(f"{root}/README.md", encoding="utf-8").read()
dev = open(f"{root}/dev.sh", encoding="utf-8").read()
faults = []

stages = subprocess.run(["bash", f"{root}/dev.sh", "stages"], capture_output=True, text=True, check=True).stdout
stages = [line.split("\t")[0] for line in stages.splitlines()]
testing = readme.split("\n## Testing\n", 1)[1].split("\n## ", 1)[0]
listed = re.findall(r"^\d+\. `([^`]+)`", testing, re.M)
if listed != stages:
    faults.append(f"README lists the stages {listed}, ./dev.sh stages says {stages}")

named = set(re.findall(r"dist/packages/(\w+)\.txt", readme))
read = set(re.findall(r"install_missing ([\w ]+)$", dev, re.M))
read = {word for words in read for word in words.split()}
if named != read:
    faults.append(f"README names the package lists {sorted(named)}, dev.sh installs {sorted(read)}")

quick = readme.split("## Quick start", 1)[1].split("```", 2)[1]
usage = subprocess.run(["bash", f"{root}/dev.sh"], capture_output=True, text=True).stdout
for command in re.findall(r"^\./dev\.sh (\w+)", quick, re.M):
    if f"./dev.sh {command}" not in usage:
        faults.append(f"the quick start runs ./dev.sh {command}, which dev.sh does not offer")

print("\n".join(faults) or f"README and dev.sh agree: stages {', '.join(stages)}; lists {', '.join(sorted(read))}")
sys.exit(1 if faults else 0)
