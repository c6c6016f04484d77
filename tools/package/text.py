"""Merges assets/text/*.txt into the language table, Lang/strings.csv."""

import re
import unicodedata

from .job import SOURCES, Job
from .runner import BuildError

LANGUAGES = tuple("en es de fr nl it ru fi el cs hu ro no da pt".split())

_HEADING = re.compile(r"\[(\d{3})\](\s.*)?")
_PLACEHOLDER = re.compile(r"%(?:[1-8%]|[.\d]*l*[dfs])")
# French sets a space before these signs, which must not begin a line.
_FRENCH_BREAK = re.compile(r" [:?!»]|« ")


def _blocks(path):
    """Yields (where, row number, {language: text}) for each block of a file."""
    block = None
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        line, where = line.strip(), f"{path.name}:{number}"
        if not line or line.startswith("#"):
            continue
        if heading := _HEADING.fullmatch(line):
            if block:
                yield block
            block = (where, int(heading[1]), {})
            continue
        language, _, text = line.partition(":")
        if not block or language not in LANGUAGES:
            raise BuildError(f"{where}: expected a heading like [200] or a text like 'en: Hello'")
        if language in block[2]:
            raise BuildError(f"{where}: a second text for {language}")
        block[2][language] = unicodedata.normalize("NFC", text.strip())
    if block:
        yield block


def _check(where, texts):
    if missing := [language for language in LANGUAGES if not texts.get(language)]:
        raise BuildError(f"{where}: no text for {', '.join(missing)}")
    for language, text in texts.items():
        for character in text:
            if character == ";" or unicodedata.category(character) == "Cc":
                raise BuildError(f"{where}: the table cannot hold the {character!r} of {language}")
        # Some rows are printf formats, and all are filled in the same order in every language.
        if _PLACEHOLDER.findall(text) != _PLACEHOLDER.findall(texts["en"]):
            raise BuildError(f"{where}: {language} has other placeholders than en")
    if space := _FRENCH_BREAK.search(texts["fr"]):
        raise BuildError(f"{where}: fr wants a no-break space in {space[0]!r}")


def merge(inputs, outputs):
    lines, places = {}, {}
    for path in inputs:
        for where, row, texts in _blocks(path):
            if row in places:
                raise BuildError(f"{where}: row {row:03} is already at {places[row]}")
            _check(where, texts)
            places[row] = where
            lines[row] = ";".join([f"{row:03}", *(texts[language] for language in LANGUAGES)])
    # The game finds a row by its position, so an unused number takes an empty line.
    table = [";".join(["row", *LANGUAGES]), *(lines.get(row, "") for row in range(max(lines) + 1))]
    outputs[0].write_text("\n".join(table) + "\n", encoding="utf-8")


def jobs():
    yield Job(sorted((SOURCES / "text").glob("*.txt")), ["assets/Lang/strings.csv"], merge)
