"""What the two sound renderers share: the sample rate, levelling, and writing an MP3 into the application folder."""

import subprocess
import tempfile
import wave
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
ASSETS = TOOLS.parents[1] / "assets"
RATE = 44100
VOICES = -21  # the loudness of every voice line
SILENCE = 0.04  # seconds at least before a voice line's first sound and after its last
PEAK = 0.75  # at most, to leave room for the game's gain of 1.2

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


def audible(sound):
    """The first and the last sample at which the sound's level over 10 ms comes within 40 dB of its loudest."""
    envelope = envelope_of(sound, 0.01)
    heard = np.flatnonzero(envelope > envelope.max() * gain(-40))
    return heard[0], heard[-1]


def weighted(sound):
    """The sound as the ear weighs loudness: the lowest notes count for little, the highest for a little more."""
    # The two filters of the usual loudness measure, given for 48 kHz; below 22 kHz they hold at any rate.
    shelf = [1.53512485958697, -2.69169618940638, 1.19839281085285], [1, -1.69065929318241, 0.73248077421585]
    low_cut = [1, -2, 1], [1, -1.99004745483398, 0.99007225036621]
    z = np.exp(-2j * np.pi * np.fft.rfftfreq(len(sound), 1 / RATE) / 48000)
    response = np.prod([abs(np.polyval(b[::-1], z) / np.polyval(a[::-1], z)) for b, a in (shelf, low_cut)], axis=0)
    return np.fft.irfft(np.fft.rfft(sound) * response, len(sound))


def loudness(sound):
    """In loudness units of full scale, over the blocks of 0.4 s that are heard: those above -70, and of them those
    less than 10 units quieter than their mean."""
    sums = np.cumsum(np.concatenate([[0], weighted(sound) ** 2]))
    block = min(samples(0.4), len(sound))
    power = (sums[block:] - sums[:-block])[:: samples(0.1)] / block
    heard = power[power > 10 ** ((-70 + 0.691) / 10)]
    return 10 * np.log10(np.mean(heard[heard > np.mean(heard) * 10 ** (-10 / 10)])) - 0.691


def limited(sound, ceiling):
    """Lowers the few peaks above the ceiling, smoothly over some milliseconds around each."""
    width = samples(0.005)
    window = 2 * width + 1
    nearby = np.lib.stride_tricks.sliding_window_view(np.pad(np.abs(sound), width), window).max(axis=1)
    reduction = np.minimum(1, ceiling / np.maximum(nearby, 1e-9))
    return sound * np.convolve(reduction, np.ones(window) / window, "same")


def levelled(sound, decibels):
    """Brings the sound to a loudness. Peaks stay low enough for the game's gain of 1.2; lowering them takes a little
    of the loudness, which the next pass makes up."""
    for _ in range(8):
        sound = limited(sound * gain(decibels - loudness(sound)), PEAK)
        if abs(loudness(sound) - decibels) < 0.05:
            break
    return sound


def faded(sound, fade_in=0.004, fade_out=0.03):
    """Starts and ends in silence, so that nothing clicks."""
    position = np.arange(len(sound))
    return sound * np.minimum(1, np.minimum(position / samples(fade_in), position[::-1] / samples(fade_out)))


def write_mp3(path, sound):
    """Writes the sound into the application folder; returns the file's path."""
    target = ASSETS / "app" / path
    target.parent.mkdir(parents=True, exist_ok=True)
    raw = ["-r", "-s", str(RATE / 1000), "--bitwidth", "16", "--signed", "--little-endian"]
    encoding = ["-m", "m", "-b", "64", "-q", "2", "--resample", str(RATE / 1000), "--noreplaygain"]
    pcm = np.round(sound * 32767).astype("<i2").tobytes()
    subprocess.run(["lame", "--quiet", *raw, *encoding, "-", target], input=pcm, check=True, capture_output=True)
    return target


def decoded(path):
    """The samples of an MP3, and their rate."""
    with tempfile.NamedTemporaryFile(suffix=".wav") as file:
        subprocess.run(["lame", "--quiet", "--decode", path, file.name], check=True)
        with wave.open(file.name) as sound:
            rate = sound.getframerate()
            return np.frombuffer(sound.readframes(sound.getnframes()), "<i2") / 32768, rate
