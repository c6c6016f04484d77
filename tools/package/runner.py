"""Runs the jobs that are out of date, in parallel, and removes what no job makes any more."""

import contextlib
import fcntl
import functools
import hashlib
import inspect
import json
import os
import sys
import traceback
from concurrent.futures import FIRST_COMPLETED, ProcessPoolExecutor, wait
from graphlib import TopologicalSorter
from pathlib import Path


class BuildError(Exception):
    """Something that the author of the sources has to mend."""


class _Ledger:
    """What earlier runs left: each output's recipe hash, and each input's content hash."""

    def __init__(self, path):
        self._path = path
        try:
            self.recipes, self._contents = json.loads(path.read_text())
        except (OSError, ValueError):
            self.recipes, self._contents = {}, {}

    def content_hash(self, path):
        """Reads the file only when its size or time has changed: the photographs are large."""
        try:
            status = path.stat()
        except OSError as error:
            raise BuildError(f"cannot read {path}: {error.strerror}") from error
        stamp = [status.st_size, status.st_mtime_ns]
        known = self._contents.get(str(path))
        if not known or known[0] != stamp:
            known = [stamp, hashlib.sha256(path.read_bytes()).hexdigest()]
            self._contents[str(path)] = known
        return known[1]

    def save(self):
        temporary = self._path.with_suffix(".tmp")
        temporary.write_text(json.dumps([self.recipes, self._contents]))
        temporary.replace(self._path)


@functools.cache
def _code_files(module):
    """The module's file, and those of the modules beside it that it imports."""
    own = Path(module.__file__)
    used = (getattr(inspect.getmodule(value), "__file__", None) for value in vars(module).values())
    return sorted({own} | {Path(file) for file in used if file and Path(file).parent == own.parent})


def _recipe_hash(job, root, ledger):
    files = _code_files(inspect.getmodule(job.function)) + [root / path for path in job.inputs]
    contents = [(path.name, ledger.content_hash(path)) for path in files]
    recipe = (job.function.__name__, job.arguments, contents, [str(name) for name in job.outputs])
    return hashlib.sha256(repr(recipe).encode()).hexdigest()


def _makers(jobs):
    """Maps each output to the index of its job."""
    makers = {}
    for index, job in enumerate(jobs):
        for name in map(str, job.outputs):
            if makers.setdefault(name, index) != index:
                raise BuildError(f"two jobs make {name}")
    return makers


def _remove_orphans(makers, root, ledger):
    for name in ledger.recipes.keys() - makers.keys():
        (root / name).unlink(missing_ok=True)
        del ledger.recipes[name]
        with contextlib.suppress(OSError):  # stops at the first folder that still holds something
            for folder in Path(name).parents[:-2]:
                (root / folder).rmdir()


def _run(job, root):
    """Does one job in a worker, and returns what went wrong, if anything."""
    outputs = [root / name for name in job.outputs]
    try:
        for path in outputs:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.unlink(missing_ok=True)
        job.function([root / path for path in job.inputs], outputs, *job.arguments)
    except Exception:
        return traceback.format_exc()
    return "\n".join(f"{path} was not written" for path in outputs if not path.exists())


def _report(done, total, name):
    if sys.stdout.isatty():
        print(f"\r\033[K[{done}/{total}] {name}", end="", flush=True)
    else:
        print(f"[{done}/{total}] {name}", flush=True)


def _run_outdated(jobs, makers, root, ledger):
    order = TopologicalSorter()
    for index, job in enumerate(jobs):
        order.add(index, *(makers[name] for name in map(str, job.inputs) if name in makers))
    order.prepare()

    running = {}
    done = made = 0
    with ProcessPoolExecutor(len(os.sched_getaffinity(0))) as workers:
        while order.is_active():
            ready = order.get_ready()
            for index in ready:
                job = jobs[index]
                names = [str(name) for name in job.outputs]
                recipe = _recipe_hash(job, root, ledger)
                if all(ledger.recipes.get(n) == recipe and (root / n).exists() for n in names):
                    order.done(index)
                    done += 1
                    continue
                # Until the job succeeds, whatever it leaves must not pass for finished.
                ledger.recipes.update(dict.fromkeys(names))
                running[workers.submit(_run, job, root)] = (index, names, recipe)
            if ready:
                continue
            for future in wait(running, return_when=FIRST_COMPLETED).done:
                index, names, recipe = running.pop(future)
                if failure := future.result():
                    workers.shutdown(cancel_futures=True)
                    raise BuildError(f"cannot make {names[0]}:\n{failure}")
                ledger.recipes.update(dict.fromkeys(names, recipe))
                order.done(index)
                done += 1
                made += 1
                _report(done, len(jobs), names[0])
    if made and sys.stdout.isatty():
        print()


def build(jobs, root):
    """Brings every job's outputs below `root` up to date."""
    makers = _makers(jobs)
    # All presets share one package, and two of them may be building at once.
    with open(root / "package.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        ledger = _Ledger(root / "package.json")
        try:
            _remove_orphans(makers, root, ledger)
            _run_outdated(jobs, makers, root, ledger)
        finally:
            ledger.save()
