"""What the two sound renderers share: the sample rate, levelling, and writing an MP3 into the application folder."""

import subprocess
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
ASSETS = TOOLS.parents[1] / "assets"
RATE = 44100

subprocess.run([TOOLS.parent / "install-packages", TOOLS / "packages.txt"], check=True)

import numpy as np  # noqa: E402 (installed just above)


def samples(seconds):
    return round(seconds * RATE)


def gain(decibels):
    return 10 ** (decibels / 20)


def envelope_of(sound, seconds):
    """The root mean square around each sample."""
    width = samples(seconds)
    sums = np.cumsum(np.pad(sound**2, (width // 2 + 1, width)))
    return np.sqrt(np.maximum(sums[width:] - sums[:-width], 0)[: len(sound)] / width)


def levelled(sound, decibels):
    """Brings the audible stretches to a loudness. Peaks stay low enough for the game's gain of 1.2."""
    envelope = envelope_of(sound, 0.05)
    loudness = np.sqrt(np.mean(sound[envelope > envelope.max() * gain(-20)] ** 2))
    return sound * min(gain(decibels) / loudness, 0.75 / np.abs(sound).max())


def faded(sound, fade_in=0.004, fade_out=0.03):
    """Starts and ends in silence, so that nothing clicks."""
    position = np.arange(len(sound))
    return sound * np.minimum(1, np.minimum(position / samples(fade_in), position[::-1] / samples(fade_out)))


def write_mp3(path, sound):
    target = ASSETS / "app" / path
    target.parent.mkdir(parents=True, exist_ok=True)
    raw = ["-r", "-s", str(RATE / 1000), "--bitwidth", "16", "--signed", "--little-endian"]
    encoding = ["-m", "m", "-b", "64", "-q", "2", "--resample", str(RATE / 1000), "--noreplaygain"]
    pcm = np.round(sound * 32767).astype("<i2").tobytes()
    subprocess.run(["lame", "--quiet", *raw, *encoding, "-", target], input=pcm, check=True, capture_output=True)
