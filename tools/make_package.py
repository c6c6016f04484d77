#!/usr/bin/python3
"""Makes the application package (DIR/assets) and the content server's tree (DIR/content).

Every module of tools/package that has a function `jobs()` contributes; package/job.py says how.
"""

import argparse
import importlib
import pkgutil
import sys
from pathlib import Path

import package
from package.runner import BuildError, build


def all_jobs():
    for found in pkgutil.iter_modules(package.__path__):
        module = importlib.import_module(f"package.{found.name}")
        if hasattr(module, "jobs"):
            yield from module.jobs()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=Path, metavar="DIR")
    root = parser.parse_args().out.resolve()
    for tree in ("assets", "content"):
        (root / tree).mkdir(parents=True, exist_ok=True)
    try:
        build(list(all_jobs()), root)
    except BuildError as error:
        sys.exit(f"make_package: {error}")


if __name__ == "__main__":
    main()
