"""Makes the bitmap fonts from the installed Comfortaa, and the letter rules for what they lack.

Atlases have one pixel a unit: a font file's metrics are whole units, so that gives them the finest
steps. Sharpness comes from drawing each font larger than the heights it is shown at, though no
more than 2.5 times, beyond which bilinear filtering skips pixels. docs/layouts.md has the heights.
"""

import math
import unicodedata
from pathlib import Path
from typing import NamedTuple

from .job import Job

TYPEFACE = Path("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf")

EM = 0.75  # of the line height
BASELINE = 0.775  # from the line's top; this puts the middle of a word at the line's middle
OVERSAMPLING = 4
MARGIN = 2  # clear pixels around a glyph, so that filtering never cuts its edge
ATLAS_WIDTH = 1024
SMALLEST_KERNING = 0.02  # em; finer pairs would triple the files and hardly show

WHITE, NIGHT, BROWN = (255, 255, 255), (6, 34, 43), (110, 58, 12)
GOLD = ((255, 244, 184), (255, 201, 79), (245, 168, 48))  # from the capitals' top to the baseline


def _span(first, last):
    return "".join(map(chr, range(first, last + 1)))


ASCII = _span(0x21, 0x7E)
SIGNS = "–—‘’‚“”„•…‹›€₽№™←→−×"
# Fixed ranges rather than the letters of the language table, because players' names are drawn too.
TEXT = (
    ASCII
    + _span(0xA1, 0x17F).replace("\u00ad", "")  # a soft hyphen shows nothing
    + "ȘșȚț"
    + _span(0x384, 0x3CE)
    + _span(0x400, 0x45F)
    + "Ґґ"
    + SIGNS
)
# Every pair is an XML element to parse at start-up, so only the fifteen languages are kerned.
ACCENTED = "àáâãäåæçèéêëìíîïñòóôõöøùúûüýăčďěňőœřšťůűžșț"
KERNED_SCRIPTS = (
    _span(0x41, 0x5A) + _span(0x61, 0x7A) + "ß" + ACCENTED + ACCENTED.upper(),
    _span(0x386, 0x3CE),
    _span(0x410, 0x44F) + "Ёё",
)
KERNED_SIGNS = ".,:!?-'\""
# A rule cannot give a space, so the other spaces are empty glyphs. Widths are in plain spaces.
SPACES = {"\u00a0": 1, "\u2009": 0.6, "\u202f": 0.6}

# Stand-ins that Unicode's decompositions do not give.
LOOKALIKES = {
    "\u2010\u2011\u2012": "-", "―": "—", "ʼʻ′‛": "’", "″‟": "”", "⁄∕": "/", "∙": "·",
    "ẞ": "SS", "Ə": "Ä", "ə": "ä", "Ә": "Ä", "ә": "ä", "Ғ": "Г", "ғ": "г", "Қ": "К", "қ": "к",
    "Ң": "Н", "ң": "н", "Ө": "О", "ө": "о", "ҮҰ": "У", "үұ": "у", "Һ": "H", "һ": "h",
    "₴": "грн", "₹": "Rs", "₺": "TL",
}  # fmt: skip


class Font(NamedTuple):
    file: str
    line_height: int
    color: tuple = WHITE
    gold: bool = False  # a gold fill in an outline of `color`
    characters: str = TEXT
    space_bonus: int = 0


FONTS = (
    Font("font_007", 72, space_bonus=10),  # "main": the game takes 10 off its space
    Font("font_008", 44),  # "main small"
    Font("font_009", 100, BROWN, gold=True),  # "gold"
    Font("font_010", 160, characters=ASCII + "×−–€"),  # "big_digits"
    Font("font_013", 56, NIGHT),  # "main_black"
)


def _pair_value(subtable, first, second):
    """What one GPOS subtable says of a pair of glyphs; None leaves it to the next."""
    if first not in subtable.covered:
        return None
    if subtable.Format == 1:
        records = subtable.PairSet[subtable.covered[first]].PairValueRecord
        record = next((found for found in records if found.SecondGlyph == second), None)
    else:
        row = subtable.Class1Record[subtable.ClassDef1.classDefs.get(first, 0)]
        record = row.Class2Record[subtable.ClassDef2.classDefs.get(second, 0)]
    return record and getattr(record.Value1, "XAdvance", 0)


def _kerning(typeface, characters):
    """Yields (first, second, offset in em), in the order that the game's binary search needs."""
    table, names = typeface["GPOS"].table, typeface.getBestCmap()
    features = (record for record in table.FeatureList.FeatureRecord if record.FeatureTag == "kern")
    indices = {index for record in features for index in record.Feature.LookupListIndex}
    lookups = [table.LookupList.Lookup[index].SubTable for index in indices]
    for subtable in (subtable for lookup in lookups for subtable in lookup):
        subtable.covered = {name: index for index, name in enumerate(subtable.Coverage.glyphs)}

    groups = (set(script + KERNED_SIGNS) & set(characters) for script in KERNED_SCRIPTS)
    for first, second in sorted({(a, b) for group in groups for a in group for b in group}):
        if first.islower() and second.isupper():
            continue
        pair, offset = (names[ord(first)], names[ord(second)]), 0
        for lookup in lookups:
            values = (_pair_value(subtable, *pair) for subtable in lookup)
            offset += next((value for value in values if value is not None), 0)
        offset /= typeface["head"].unitsPerEm
        if abs(offset) >= SMALLEST_KERNING:
            yield first, second, offset


def _gild(font, fill, outline, baseline):
    """Lays a gold gradient over an outline; `baseline` is counted from the masks' top."""
    import numpy
    from PIL import Image

    capitals = 0.78 * EM * font.line_height
    rows = numpy.arange(fill.height)
    stops = (baseline - capitals, baseline - capitals / 2, baseline)
    channels = [numpy.interp(rows, stops, channel) for channel in zip(*GOLD)]
    gradient = Image.fromarray(numpy.stack(channels, -1).astype("uint8")[:, None]).resize(fill.size)
    picture = Image.composite(gradient, Image.new("RGB", fill.size, font.color), fill)
    picture.putalpha(outline)
    return picture


def _draw(font, pen, character, advance):
    """Returns a glyph's picture and its metrics. `advance` is in pixels, unrounded."""
    from PIL import Image, ImageDraw

    stroke = round(0.06 * pen.size) if font.gold else 0
    # Gold letters are bolder, and their outline is heavier below, like a shadow.
    weight, drop = stroke // 3, stroke // 2
    advx = round(advance + 2 * weight / OVERSAMPLING)
    # Both sides share what rounding did to the advance.
    shift = round((advx - advance) / 2 * OVERSAMPLING)
    box = pen.getbbox(character, anchor="ls", stroke_width=stroke)
    size = (box[2] - box[0] + 16 * OVERSAMPLING, box[3] - box[1] + drop + 16 * OVERSAMPLING)
    size = tuple(side - side % OVERSAMPLING for side in size)
    x, y = (8 - math.floor(edge / OVERSAMPLING) for edge in box[:2])

    def mask(width, drops=(0,)):
        large = Image.new("L", size)
        for down in drops:
            origin = (x * OVERSAMPLING + shift, y * OVERSAMPLING + down)
            ImageDraw.Draw(large).text(origin, character, 255, pen, "ls", stroke_width=width)
        return large.reduce(OVERSAMPLING)

    if font.gold:
        picture = _gild(font, mask(weight), mask(stroke, (0, drop)), y)
    else:
        picture = Image.new("RGB", tuple(side // OVERSAMPLING for side in size), font.color)
        picture.putalpha(mask(0))
    left, top, right, bottom = picture.getchannel("A").getbbox()
    left, top = left - MARGIN, top - MARGIN
    picture = picture.crop((left, top, right + MARGIN, bottom + MARGIN))
    dy = round(BASELINE * font.line_height) - (y - top)
    return picture, dict(w=picture.width, h=picture.height, dx=x - left, dy=dy, advx=advx)


def _pack(glyphs, color):
    """Lays the glyphs out in rows, tallest first, notes where each went, and returns the atlas."""
    from PIL import Image

    x = y = bottom = 0
    for picture, metrics in sorted(glyphs, key=lambda glyph: -glyph[0].height):
        if x + picture.width > ATLAS_WIDTH:
            x, y = 0, bottom
        metrics.update(x=x, y=y)
        x, bottom = x + picture.width, max(bottom, y + picture.height)
    atlas = Image.new("RGBA", (ATLAS_WIDTH, bottom), (*color, 0))
    for picture, metrics in glyphs:
        atlas.paste(picture, (metrics["x"], metrics["y"]))
    return atlas


def _attributes(**values):
    return " ".join(f'{name}="{value}"' for name, value in values.items())


def _available(typeface, characters):
    return sorted(set(characters) & set(map(chr, typeface.getBestCmap())))


def make_font(inputs, outputs, font):
    from fontTools.ttLib import TTFont
    from PIL import ImageFont

    typeface, em = TTFont(inputs[0]), EM * font.line_height
    pen = ImageFont.truetype(str(inputs[0]), round(em * OVERSAMPLING), layout_engine=ImageFont.Layout.BASIC)
    names = typeface.getBestCmap()

    def advance(character):
        return typeface["hmtx"][names[ord(character)]][0] * em / typeface["head"].unitsPerEm

    characters = _available(typeface, font.characters)
    glyphs = {character: _draw(font, pen, character, advance(character)) for character in characters}
    atlas = _pack(glyphs.values(), font.color)
    atlas.save(outputs[1])

    header = _attributes(
        spaceWidth=round(advance(" ")) + font.space_bonus,
        charDx=0,
        fontWeight=0,
        fontHeight=font.line_height,
        imgWidth=atlas.width,
        imgHeight=atlas.height,
    )
    # The first glyph's height is the font's line height, so the empty ones lead.
    records = {
        space: dict(w=0, h=font.line_height, dx=0, dy=0, advx=round(width * advance(" ")), x=0, y=0)
        for space, width in SPACES.items()
    } | {character: metrics for character, (_, metrics) in glyphs.items()}
    lines = [f"<font {header}>"]
    lines += (f"<char {_attributes(code=ord(character), **metrics)}/>" for character, metrics in records.items())
    lines += (
        f"<kerning {_attributes(c1=ord(first), c2=ord(second), offset=round(offset * em))}/>"
        for first, second, offset in _kerning(typeface, characters)
    )
    outputs[0].write_text("\n".join([*lines, "</font>\n"]), encoding="utf-8")


def _stand_in(character, available):
    """The nearest spelling in available characters, with as many accents as can stay, or None."""
    parts = unicodedata.normalize("NFKD", character)
    while parts:
        text = unicodedata.normalize("NFC", parts)
        if set(text) <= available:
            return text
        if not unicodedata.combining(parts[-1]):
            break
        parts = parts[:-1]
    return None


def make_rules(inputs, outputs):
    from fontTools.ttLib import TTFont

    available = set(_available(TTFont(inputs[0]), TEXT))
    # The further Latin, Greek and Cyrillic letters, punctuation, ligatures and full-width forms.
    candidates = _span(0x100, 0x52F) + _span(0x1E00, 0x206F) + _span(0xFB00, 0xFB06) + _span(0xFF01, 0xFF5E)
    rules = dict(LOOKALIKES)
    for character in sorted(set(candidates) - available):
        # "=" separates the sides of a rule.
        if text := _stand_in(character, available - {"="}):
            rules[character] = text
    outputs[0].write_text("".join(f"{left}={right}\n" for left, right in rules.items()), encoding="utf-8")


def jobs():
    for font in FONTS:
        yield Job([TYPEFACE], [f"assets/Fonts/{font.file}.{kind}" for kind in ("fnt", "png")], make_font, (font,))
    yield Job([TYPEFACE], ["assets/data/LettersRules.txt"], make_rules)
