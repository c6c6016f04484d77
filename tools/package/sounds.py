"""The sound effects, written as little tunes for the instruments of synth.py.

All notes are from the pentatonic scale of C, so sounds that overlap still agree. Wood is for
handling things, the marimba for progress and bells for rewards.
"""

import subprocess
from typing import NamedTuple

from . import synth
from .job import Job


class Phrase(NamedTuple):
    instrument: str
    notes: str
    ring: float  # seconds that each note lasts
    step: float = 0  # seconds from one note to the next; 0 makes a chord
    start: float = 0
    level: float = 1


SOUNDS = {
    "button_click": [Phrase("wood", "G5", 0.08)],
    "PieceSelect": [Phrase("glide", "G4-D5", 0.09)],
    "PieceDeselect": [Phrase("wood", "E4", 0.1)],
    "PieceSet": [Phrase("wood", "G4", 0.06), Phrase("marimba", "C5 G5", 0.25, start=0.045, level=0.6)],
    "NewPiece": [Phrase("glide", "C5-C6", 0.07), Phrase("marimba", "A5", 0.16, start=0.06, level=0.6)],
    "Magneto": [Phrase("glide", "C4-G4 G4-C5", 0.24), Phrase("wood", "C5", 0.09, start=0.2)],
    "PicOut": [Phrase("swish", "C5-G6", 0.26), Phrase("marimba", "G5", 0.2, start=0.17)],
    "PicIn": [Phrase("swish", "G6-C5", 0.26), Phrase("marimba", "C5", 0.2, start=0.17)],
    "Trash": [Phrase("swish", "A5-C4", 0.22, level=0.5), Phrase("wood", "A4 E4 C4", 0.14, 0.07, 0.05)],
    "Hint": [Phrase("bell", "E5 A5 D6 E6 A6", 0.5, 0.055)],
    "Coin2": [Phrase("bell", "G6", 0.1), Phrase("bell", "C7", 0.35, start=0.07)],
    "SpecialEffect": [Phrase("glide", "G4-G5", 0.12), Phrase("bell", "C6 E6 G6", 0.35, 0.045, 0.08)],
    "StartLevel": [Phrase("marimba", "C4 G4 C5 E5", 0.5, 0.1)],
    # As long as a counter of the level-complete screen runs.
    "Ticker": [Phrase("wood", "C6 D6 " * 3 + "D6 E6 " * 2 + "E6 G6 " * 2, 0.06, 0.07)],
    "CounterDone": [Phrase("bell", "C6 G6", 0.45)],
    "LevelCompletedSign": [Phrase("wood", "C4", 0.15), Phrase("marimba", "C5 E5 A5", 0.55, 0.02, 0.03)],
    "NewRecord": [
        Phrase("marimba", "G5 G5", 0.14, 0.09),
        Phrase("bell", "C5 C6 E6", 0.7, start=0.18, level=0.6),
    ],
    "LevelUp": [
        Phrase("marimba", "G4 C5 E5 A4 D5 G5", 0.25, 0.075),
        Phrase("bell", "E5 C6 G6", 0.9, 0.03, 0.47, 0.7),
    ],
    "finish_level2": [
        Phrase("marimba", "C5 E5 G5 A5 G5", 0.4, 0.13),
        Phrase("marimba", "C4 G4 E5", 1.2, 0.02, 0.7, 0.6),
        Phrase("bell", "C6 E6 G6 C7", 1.0, 0.09, 0.7, 0.55),
    ],
}

# Decibels off the common loudness, for what is heard all the time or is high enough to seem louder.
TRIMS = {"button_click": -4, "PieceSelect": -4, "PieceDeselect": -4, "Ticker": -5, "Coin2": -3}


def synthesise(inputs, outputs, phrases, trim_db):
    raw = ["--raw", "--raw-chan=1", f"--raw-rate={synth.RATE}"]
    # Without a fixed serial number no two builds would be alike.
    command = ["oggenc", "--quiet", *raw, "--quality=6", "--serial=1", "-o", outputs[0], "-"]
    subprocess.run(command, input=synth.render(phrases, trim_db), check=True)


def jobs():
    for name, phrases in SOUNDS.items():
        arguments = (phrases, TRIMS.get(name, 0))
        yield Job([], [f"assets/sfxAndroid/{name}.ogg"], synthesise, arguments)
