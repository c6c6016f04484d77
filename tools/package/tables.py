"""The game's data tables and the pictures' credits, written from the catalogue."""

import os
from xml.etree import ElementTree

from . import catalogue
from .catalogue import BADGES, COVER_SIZE, LOCAL_SERVER, PICTURE_HEIGHT
from .job import Job
from .runner import BuildError
from .text import LANGUAGES

# A piece is worth about two points, so the smallest puzzle gives about 50 and the largest 400.
# The first puzzle reaches level 2, and each of the next levels takes two or three more.
LAST_LEVEL = 99
FIRST_LEVEL_SPAN = 40
LEVEL_SPAN_GROWTH = 50

PUZZLES_PACK_OFFSET = 1000  # what tells a pack's line of Puzzles.csv from a picture's
PUZZLES_FIRST_NAME_COLUMN = 9
PUZZLES_NAME_COLUMNS = 20

CREDITS_HEADING = """\
The pictures of Tumbleharvest

Each picture is its author's work, cropped and scaled for the game, and remains under its own
licence. The licences' texts are at https://spdx.org/licenses/. A path below /usr/share names the
original in Debian 12; `dpkg -S PATH` tells its package.
"""


def _add(parent, tag, names=None, **attributes):
    attributes |= {f"name_{code}": names[code] for code in LANGUAGES if names}
    return ElementTree.SubElement(parent, tag, {k: str(v) for k, v in attributes.items()})


def _xml(root):
    ElementTree.indent(root)
    return ElementTree.tostring(root, "utf-8", xml_declaration=True).decode() + "\n"


def _csv(lines):
    return "".join(";".join(map(str, cells)) + "\n" for cells in lines)


def _list(items):
    return ",".join(map(str, items))


def _content_servers():
    """CMake hands its TH_CONTENT_SERVERS on through the environment, separated by spaces."""
    servers = os.environ.get("TH_CONTENT_SERVERS", "").split() or ["http://%s:%d" % LOCAL_SERVER]
    for server in servers:
        if not server.startswith(("http://", "https://")):
            raise BuildError(f"TH_CONTENT_SERVERS: {server} is no http or https address")
    return [server.rstrip("/") + "/" for server in servers]  # the game appends paths as they are


def _config(content):
    root = ElementTree.Element("config")
    _add(root, "settings", dailyPuzzle=1, faceSize="%dx%d" % COVER_SIZE)

    servers = _add(root, "packServers")
    for address in _content_servers():
        _add(servers, "server", path=address)

    badges = _add(root, "badges")
    for pack in content.packs:
        if pack.badge:
            _add(badges, "badge", pack=pack.uid, type=BADGES[pack.badge])

    # Category 0 gets no order: its row is to show the packs last played first.
    categories = [category.uid for category in content.categories if category.uid != 0]
    sortings = _add(root, "sortings")
    _add(sortings, "catsorting", order=_list(categories))
    for category in categories:
        packs = [pack.uid for pack in content.packs if pack.category == category]
        _add(sortings, "incatsorting", category=category, order=_list(packs))

    rows = _add(root, "customrows")
    for row in content.shop_rows:
        _add(rows, "customrow", row.name, position=row.position, packs=_list(row.packs))
    return _xml(root)


def _picture_entry(number, picture):
    fields = [*picture.size(PICTURE_HEIGHT), *([picture.related] if picture.related else [])]
    return f"{number}({'x'.join(map(str, fields))})"


def _sale_attributes(pack):
    if not pack.in_shop:
        return {"type": 1}
    # The shop offers a pack for nothing only when its price text is "0".
    price = {"coinsprice": pack.coins} if pack.coins else {"price": 0}
    return {"type": 2, "sku": f"pack{pack.uid}", **price}


def _packs_config(content):
    root = ElementTree.Element("config")
    categories = _add(root, "categories")
    for category in content.categories:
        _add(categories, "category", category.name, uid=category.uid)
    packs = _add(root, "packs")
    for pack in content.packs:
        pics = _list(_picture_entry(*numbered) for numbered in pack.numbered_pictures)
        sale = _sale_attributes(pack)
        _add(packs, "pack", pack.name, uid=pack.uid, category=pack.category, **sale, pics=pics)
    return _xml(root)


def _player_levels():
    lines, experience = [("Lv", "Exp")], 0
    for level in range(1, LAST_LEVEL + 1):
        lines.append((level, experience))
        experience += FIRST_LEVEL_SPAN + LEVEL_SPAN_GROWTH * (level - 1)
    return _csv(lines)


def _puzzles_line(first_cells, names):
    before = [""] * (PUZZLES_FIRST_NAME_COLUMN - len(first_cells))
    return [*first_cells, *before, *names, *[""] * (PUZZLES_NAME_COLUMNS - len(names))]


def _puzzles(content):
    lines = [_puzzles_line(["Id", "Kind", "Name"], LANGUAGES)]
    for pack in content.packs:
        first_cells = [PUZZLES_PACK_OFFSET + pack.uid, "pack", pack.name["en"]]
        lines.append(_puzzles_line(first_cells, [pack.name[code] for code in LANGUAGES]))
        lines += [(number, "puzzle") for number, _ in pack.numbered_pictures]
    return _csv(lines)


def _credits(content):
    lines = [CREDITS_HEADING]
    for pack in content.packs:
        lines.append(f"{pack.name['en']} (pack {pack.uid})")
        for number, picture in pack.numbered_pictures:
            lines += [f"  {number}. {picture.author}, {picture.licence}", f"     {picture.file}"]
        lines.append("")
    return "\n".join(lines)


def write(inputs, outputs, text):
    for path in outputs:
        path.write_text(text, encoding="utf-8")


def jobs():
    content = catalogue.load()
    yield Job([], ["assets/data/config.xml"], write, (_config(content),))
    yield Job([], ["assets/data/PacksConfig.xml"], write, (_packs_config(content),))
    yield Job([], ["assets/data/player_level.csv"], write, (_player_levels(),))
    yield Job([], ["assets/data/Puzzles.csv"], write, (_puzzles(content),))
    yield Job([], ["assets/CREDITS.txt", "content/CREDITS.txt"], write, (_credits(content),))
