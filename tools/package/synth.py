"""A few soft instruments, and the mixing that makes any tune of theirs fit to play."""

import numpy as np

RATE = 44100
LOUDNESS_DB = -22  # of a sound's loudest stretch, below full scale
LOUDNESS_WINDOW = 0.1  # seconds: about what the ear takes as one moment
PEAK_DB = -9  # leaves room for several sounds at once
ATTACK = 0.003  # seconds: the shortest start that does not click
RELEASE = 0.03

_SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def _hertz(note):
    """Of a note such as "A4"."""
    return 440 * 2 ** ((_SEMITONES[note[0]] - _SEMITONES["A"]) / 12 + int(note[1]) - 4)


def _amplitude(decibels):
    return 10 ** (decibels / 20)


def _times(seconds):
    return np.arange(round(seconds * RATE)) / RATE


def _eased(wave):
    """Makes a wave start from silence and end in it."""
    time = np.arange(len(wave)) / RATE
    ramp = np.minimum(time / ATTACK, (time[-1] - time) / RELEASE).clip(0, 1)
    return wave * np.sin(ramp * np.pi / 2) ** 2


def _struck(note, seconds, partials):
    """Each partial is (frequency, level, decay), all relative to the fundamental's."""
    time = _times(seconds)
    phase = 2 * np.pi * _hertz(note) * time
    fading = np.exp(-5 * time / seconds)
    return _eased(sum(level * np.sin(ratio * phase) * fading**decay for ratio, level, decay in partials))


def wood(note, seconds):
    return _struck(note, seconds, [(1, 1, 1), (2.6, 0.45, 2), (4.9, 0.2, 3.5)])


def marimba(note, seconds):
    return _struck(note, seconds, [(1, 1, 1), (2, 0.15, 2), (4, 0.25, 4)])


def bell(note, seconds):
    return _struck(note, seconds, [(1, 1, 1), (2, 0.3, 1.5), (3, 0.1, 2.5), (4.2, 0.05, 4)])


def _sweep(notes, time):
    """The frequency at each moment of a slide such as "C4-G4"."""
    start, end = map(_hertz, notes.split("-"))
    return start * (end / start) ** np.sin(time / time[-1] * np.pi / 2)


def glide(notes, seconds):
    time = _times(seconds)
    phase = 2 * np.pi * np.cumsum(_sweep(notes, time)) / RATE
    return _eased((np.sin(phase) + 0.15 * np.sin(2 * phase)) * np.exp(-2.5 * time / seconds))


def swish(notes, seconds):
    """Breath around a sliding pitch: smoothed noise, carried up to that pitch."""
    time = _times(seconds)
    noise = np.random.default_rng(1).standard_normal(len(time))
    noise = np.convolve(noise, np.hanning(RATE // 300), "same")
    carrier = np.sin(2 * np.pi * np.cumsum(_sweep(notes, time)) / RATE)
    return noise / noise.std() * carrier * np.hanning(len(time))


def loudness(wave):
    window = round(LOUDNESS_WINDOW * RATE)
    energy = np.cumsum(np.pad(wave, window) ** 2)
    return np.sqrt((energy[window:] - energy[:-window]).max() / window)


def render(phrases, trim_db):
    """Mixes the phrases of sounds.py into 16-bit samples at the common loudness plus `trim_db`."""
    instruments = {play.__name__: play for play in (wood, marimba, bell, glide, swish)}
    mix = np.zeros(0)
    for instrument, notes, ring, step, start, level in phrases:
        for index, note in enumerate(notes.split()):
            wave = level * instruments[instrument](note, ring)
            first = round((start + index * step) * RATE)
            mix = np.pad(mix, (0, max(0, first + len(wave) - len(mix))))
            mix[first : first + len(wave)] += wave
    gain = min(
        _amplitude(LOUDNESS_DB + trim_db) / loudness(mix),
        _amplitude(PEAK_DB) / np.abs(mix).max(),
    )
    # The encoder smears a sound a little past its end, which must not be cut off.
    mix = np.pad(mix, (0, round(RELEASE * RATE)))
    return np.round(mix * gain * np.iinfo(np.int16).max).astype("<i2").tobytes()
