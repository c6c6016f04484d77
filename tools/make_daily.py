#!/usr/bin/python3
"""Writes daily puzzles into a content tree that the build has made.

The daily puzzles go round the pictures of the shop's packs, and each offers its pack once solved.
"""

import argparse
import base64
import datetime
import os
import sys
from pathlib import Path

from package import catalogue
from package.runner import BuildError


def choose(day):
    """The day's (picture number, pack uid). Consecutive days come from different packs."""
    shop = [pack for pack in catalogue.load().packs if pack.in_shop]
    rota = sorted((number, pack.uid) for pack in shop for number, _ in pack.numbered_pictures)
    return rota[day.toordinal() % len(rota)]


def _encoded(path):
    """On one line: the game stops decoding at a line break."""
    return base64.b64encode(path.read_bytes()).decode()


def write_daily(content, day):
    number, pack = choose(day)
    pictures = content / "packs" / f"pack{pack}"
    for ending in catalogue.RESOLUTIONS:
        text = (
            f'<daily adv="{pack}">\n'
            f'  <thumb>{_encoded(pictures / f"{number}-thumb{ending}.jpg")}</thumb>\n'
            f'  <img>{_encoded(pictures / f"{number}{ending}.jpg")}</img>\n'
            "</daily>\n"
        )
        path = content / "daily" / f"{day:%d-%m-%Y}{ending}.xml"
        path.parent.mkdir(exist_ok=True)
        temporary = path.with_suffix(f".{os.getpid()}.tmp")  # the tree may be being served
        temporary.write_text(text)
        temporary.replace(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("content", type=Path, help="the tree, such as build/release/content")
    parser.add_argument(
        "--date",
        type=datetime.date.fromisoformat,
        default=datetime.date.today(),
        metavar="YYYY-MM-DD",
        help="the first day (default: today)",
    )
    parser.add_argument("--days", type=int, default=1, help="how many days (default: 1)")
    options = parser.parse_args()
    try:
        for offset in range(options.days):
            write_daily(options.content, options.date + datetime.timedelta(days=offset))
    except (OSError, BuildError) as error:
        sys.exit(f"make_daily: {error}")


if __name__ == "__main__":
    main()
