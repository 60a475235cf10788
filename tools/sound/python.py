"""Runs a script of this folder in a Python environment of its own, with the packages pinned in a file beside it."""

import hashlib
import os
import subprocess
import sys
import venv
from pathlib import Path

FOLDERS = Path(os.environ.get("XDG_CACHE_HOME", Path.home() / ".cache")) / "tidewheel"


def within(script, requirements):
    """Starts the script again inside its environment, made or brought up to date first; returns if it is inside."""
    requirements = Path(requirements)
    folder = FOLDERS / Path(script).name
    if Path(sys.prefix) == folder:
        return
    pinned = requirements.read_bytes()
    stamp = folder / "requirements.sha256"
    if not stamp.exists() or stamp.read_text() != hashlib.sha256(pinned).hexdigest():
        print(f"Installing the packages of {requirements.name} into {folder}", file=sys.stderr)
        venv.create(folder, clear=True, with_pip=True)
        pip = [folder / "bin/python", "-m", "pip", "install", "--quiet", "--disable-pip-version-check"]
        subprocess.run([*pip, "--requirement", requirements], check=True)
        stamp.write_text(hashlib.sha256(pinned).hexdigest())
    python = str(folder / "bin/python")
    os.execv(python, [python, str(Path(script).resolve()), *sys.argv[1:]])
