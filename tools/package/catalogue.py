"""Reads assets/catalogue.toml, the one description of the packs, and checks that it holds together."""

import functools
import tomllib
from dataclasses import dataclass
from fractions import Fraction

from .job import SOURCES
from .runner import BuildError
from .text import LANGUAGES

FILE = SOURCES / "catalogue.toml"

LOCAL_SERVER = ("127.0.0.1", 47615)  # where ./play serves the content tree
BADGES = {"new": 1, "best": 3, "new1": 4}  # the game's eBadgeTypes
PICTURE_HEIGHT = 1536
THUMBNAIL_HEIGHT = 512
COVER_SIZE = (450, 392)
RESOLUTIONS = {"": 1, "-sd": 2}  # the ending of a file's name, and what its size is divided by

_PACK_UIDS = range(1, 10000)  # from 10000 come the game's own photo and daily packs
_ROW_POSITIONS = (-100, -50, -10, 0)  # the shop shows no row at any other


@dataclass(frozen=True)
class Picture:
    file: str  # absolute, or relative to assets/
    author: str
    licence: str
    shape: str = "3:2"
    focus: float = 0.5  # which part a crop keeps: 0 the left or top, 1 the right or bottom
    related: int | None = None  # the shop pack that is offered once the picture is solved

    def size(self, height):
        """Rounds down, as the game does when it makes room for a thumbnail."""
        return int(Fraction(self.shape.replace(":", "/")) * height), height


@dataclass(frozen=True)
class Pack:
    uid: int
    category: int
    name: dict
    pictures: tuple
    coins: int | None = None  # the price in the shop; None for a pack that comes with the game
    badge: str | None = None

    @property
    def in_shop(self):
        return self.coins is not None

    @property
    def numbered_pictures(self):
        return list(enumerate(self.pictures, 1))


@dataclass(frozen=True)
class Category:
    uid: int
    name: dict


@dataclass(frozen=True)
class ShopRow:
    position: int
    packs: list
    name: dict


@dataclass(frozen=True)
class Catalogue:
    categories: list
    shop_rows: list
    packs: list


def _pack(picture=(), **keys):
    return Pack(pictures=tuple(Picture(**entry) for entry in picture), **keys)


def _faults(catalogue):
    categories = [category.uid for category in catalogue.categories]
    packs = [pack.uid for pack in catalogue.packs]
    shop = {pack.uid for pack in catalogue.packs if pack.in_shop}
    if len(set(categories)) < len(categories) or len(set(packs)) < len(packs):
        yield "a uid is used twice"
    for entry in catalogue.categories + catalogue.shop_rows + catalogue.packs:
        if missing := [language for language in LANGUAGES if not entry.name.get(language)]:
            yield f"{entry.name.get('en')!r} has no name in {', '.join(missing)}"
    for row in catalogue.shop_rows:
        if row.position not in _ROW_POSITIONS or not shop.issuperset(row.packs):
            yield f"a shop row needs packs of the shop and a position among {_ROW_POSITIONS}"
    for pack in catalogue.packs:
        if pack.uid not in _PACK_UIDS or pack.category not in categories or not pack.pictures:
            yield f"pack {pack.uid} needs a uid from 1 to 9999, a listed category and a picture"
        if pack.badge and pack.badge not in BADGES:
            yield f"the badge of pack {pack.uid} is none of {', '.join(BADGES)}"
        if any(picture.related and picture.related not in shop for picture in pack.pictures):
            yield f"a picture of pack {pack.uid} is related to a pack that the shop lacks"


@functools.cache
def load():
    try:
        tables = tomllib.loads(FILE.read_text(encoding="utf-8"))
        catalogue = Catalogue(
            [Category(**keys) for keys in tables.get("category", [])],
            [ShopRow(**keys) for keys in tables.get("shop_row", [])],
            [_pack(**keys) for keys in tables.get("pack", [])],
        )
    except (tomllib.TOMLDecodeError, TypeError) as error:  # TypeError: a missing or unknown key
        raise BuildError(f"{FILE.name}: {error}") from error
    if faults := list(_faults(catalogue)):
        raise BuildError(f"{FILE.name}: {'; '.join(faults)}")
    return catalogue
