"""Renders the SVG drawings of assets/art; its README describes the variants and their settings."""

import io
import itertools
import re
import subprocess
from string import Template

from .job import SOURCES, Job

ART = SOURCES / "art"
DENSITY = 2  # pixels a design unit
JPEG_QUALITY = 90

_INSTRUCTION = re.compile(r"<\?(?!xml)(\w+)\s(.*?)\?>", re.DOTALL)
_SETTING = re.compile(r'(\w+)="([^"]*)"')


def variants(drawing):
    """Yields the settings of every combination of one instruction of each kind."""
    kinds = {}
    for kind, text in _INSTRUCTION.findall(drawing):
        kinds.setdefault(kind, []).append(dict(_SETTING.findall(text)))
    for combination in itertools.product(*kinds.values()):
        yield {key: value for settings in combination for key, value in settings.items()}


def _rasterise(drawing, zoom):
    from PIL import Image

    command = ["rsvg-convert", "--zoom", str(zoom)]
    result = subprocess.run(command, input=drawing.encode(), stdout=subprocess.PIPE, check=True)
    return Image.open(io.BytesIO(result.stdout))


def _side_file(insets, width, height):
    """The nine-slice reader wants the centre as "left width unused top height"."""
    left, top, right, bottom = map(int, insets.split())
    return f"{left} {width - left - right} 0 {top} {height - top - bottom}\n"


def render(inputs, outputs, settings):
    from PIL.PngImagePlugin import PngInfo

    source, *shared = (path.read_text(encoding="utf-8") for path in inputs)
    drawing = Template(_INSTRUCTION.sub("", source)).substitute(settings).strip()
    drawing = drawing.removesuffix("</svg>") + f"<defs>{''.join(shared)}</defs></svg>"

    density = 1 if "zoom" in settings else DENSITY
    picture = _rasterise(drawing, settings.get("zoom", DENSITY))
    if outputs[0].suffix == ".jpg":
        picture.convert("RGB").save(outputs[0], quality=JPEG_QUALITY, subsampling=0)
        return
    chunks = PngInfo()
    if density != 1:
        chunks.add_text("Density", str(density))
    picture.convert("RGBA").save(outputs[0], pnginfo=chunks)
    if "slice" in settings:
        size = (side // density for side in picture.size)
        outputs[1].write_text(_side_file(settings["slice"], *size))


def jobs():
    shared = sorted((ART / "shared").glob("*.svg"))
    for source in sorted((ART / "gfx").rglob("*.svg")):
        for variant in variants(source.read_text(encoding="utf-8")):
            settings = {"name": source.stem, "suffix": "", "format": "png"} | variant
            stem = f"assets/{source.parent.relative_to(ART)}/{settings['name']}{settings['suffix']}"
            outputs = [f"{stem}.{settings['format']}"]
            if "slice" in settings:
                outputs.append(f"{stem}.txt")
            yield Job([source, *shared], outputs, render, (settings,))
