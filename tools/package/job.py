"""The unit of work of the package tool.

A module takes part by having a function `jobs()` that yields Jobs. It is called on every build,
so it only lists the work, and slow imports (PIL, numpy) belong inside the functions that do it.
"""

from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Sequence

SOURCES = Path(__file__).resolve().parents[2] / "assets"


@dataclass(frozen=True)
class Job:
    """Runs `function(inputs, outputs, *arguments)` in a process of its own.

    The function gets both lists as absolute Paths, and the outputs' folders exist. It runs again
    only when an output is missing or the inputs' contents, the arguments or its code have changed.
    """

    inputs: Sequence  # absolute paths of sources, or outputs of other jobs, which then run first
    outputs: Sequence  # relative to the root: "assets/gfx/coin.png", "content/..."
    function: Callable  # a module-level function
    arguments: tuple = ()  # plain data, whose repr() is the same on every run
