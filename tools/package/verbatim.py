"""Copies assets/package into the package as it stands."""

import shutil

from .job import SOURCES, Job


def copy(inputs, outputs):
    shutil.copyfile(inputs[0], outputs[0])


def jobs():
    folder = SOURCES / "package"
    for path in sorted(folder.rglob("*")):
        if path.is_file() and not path.name.startswith("."):
            yield Job([path], [f"assets/{path.relative_to(folder)}"], copy)
