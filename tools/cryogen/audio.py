"""Sound samples and music, synthesised.

Samples are 16-bit mono PCM WAV at 22050 Hz, the rate the game opens the mixer at. Gunfire
restarts on one channel with every shot, so the fire samples are short; the dry click plays
every frame while the trigger is held on an empty gun, so it is very short. Music is rendered
to WAV and encoded with oggenc under a fixed stream serial number, so that two runs give the
same bytes."""

import math
import os
import struct
import subprocess
import tempfile

from .rng import Rng

RATE = 22050


def _env(t, attack, decay):
    """An attack-then-exponential-decay envelope."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


class Noise:
    """White noise through a one-pole low-pass filter whose strength can change per sample."""

    def __init__(self, seed):
        self.rng = Rng(seed)
        self.y = 0.0

    def next(self, cutoff):
        x = self.rng.random() * 2 - 1
        self.y += cutoff * (x - self.y)
        return self.y


def _render(seconds, fn):
    n = int(seconds * RATE)
    return [fn(i / RATE, i) for i in range(n)]


def _normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def _fade_tail(samples, ms=8):
    n = min(len(samples), int(RATE * ms / 1000))
    for k in range(n):
        samples[-1 - k] *= k / n
    return samples


def gunshot(seed, seconds, thump_hz, decay, brightness, peak, crack=0.0):
    noise = Noise(seed)
    phase = [0.0]

    def f(t, i):
        phase[0] += 2 * math.pi * thump_hz * (1.0 - 0.6 * min(1.0, t / 0.08)) / RATE
        body = math.sin(phase[0]) * _env(t, 0.002, decay * 0.6)
        hiss = noise.next(brightness * (0.4 + 0.6 * math.exp(-t / 0.03))) * _env(t, 0.001, decay)
        snap = crack * (noise.rng.random() * 2 - 1) * math.exp(-t / 0.006)
        return 0.9 * hiss + 0.8 * body + snap
    return _fade_tail(_normalise(_render(seconds, f), peak))


def click(seed, seconds, peak, freq=3200.0, ring=0.004):
    noise = Noise(seed)

    def f(t, i):
        return (math.sin(2 * math.pi * freq * t) * 0.6 + noise.next(0.9) * 0.5) * math.exp(-t / ring)
    return _fade_tail(_normalise(_render(seconds, f), peak))


def reload_sound(seed, peak):
    def clack(at, freq):
        noise = Noise(seed + int(freq))

        def f(t):
            if t < at:
                return 0.0
            u = t - at
            return (math.sin(2 * math.pi * freq * u) * 0.5 + noise.next(0.7)) * math.exp(-u / 0.018)
        return f
    parts = [clack(0.0, 1800), clack(0.16, 1200), clack(0.22, 2400)]
    return _fade_tail(_normalise(_render(0.34, lambda t, i: sum(p(t) for p in parts)), peak))


def hit_sound(seed, peak):
    noise = Noise(seed)

    def f(t, i):
        thud = math.sin(2 * math.pi * (140 - 200 * t) * t) * math.exp(-t / 0.05)
        wet = noise.next(0.25) * math.exp(-t / 0.04)
        return thud + 0.8 * wet
    return _fade_tail(_normalise(_render(0.14, f), peak))


def death_sound(seed, peak):
    noise = Noise(seed)
    phase = [0.0]

    def f(t, i):
        freq = 220 * math.exp(-t * 1.6) + 70
        phase[0] += 2 * math.pi * freq / RATE
        voice = (math.sin(phase[0]) + 0.5 * math.sin(2 * phase[0]) + 0.3 * math.sin(3 * phase[0]))
        breath = noise.next(0.15)
        return (voice * 0.7 + breath * 0.4) * _env(t, 0.03, 0.22)
    return _fade_tail(_normalise(_render(0.62, f), peak))


def chime(peak):
    notes = [(0.0, 659.25), (0.08, 830.61), (0.16, 987.77), (0.24, 1318.5)]

    def f(t, i):
        s = 0.0
        for at, freq in notes:
            if t >= at:
                u = t - at
                s += (math.sin(2 * math.pi * freq * u) + 0.3 * math.sin(4 * math.pi * freq * u)) * \
                    math.exp(-u / 0.18)
        return s
    return _fade_tail(_normalise(_render(0.6, f), peak))


def freeze_sound(seed, peak):
    noise = Noise(seed)

    def f(t, i):
        hiss = noise.next(0.6 + 0.3 * math.sin(t * 9)) * _env(t, 0.05, 0.35)
        shimmer = sum(math.sin(2 * math.pi * fr * t) for fr in (1760, 2217, 2637)) * \
            _env(t, 0.1, 0.3) * 0.12
        clunk = math.sin(2 * math.pi * 90 * t) * math.exp(-t / 0.05)
        return hiss * 0.6 + shimmer + clunk * 0.9
    return _fade_tail(_normalise(_render(0.85, f), peak))


def make_samples():
    """The twelve samples in game order."""
    return [
        gunshot(100, 0.13, 180, 0.035, 0.85, 0.80),               # 0 submachine gun
        gunshot(101, 0.40, 90, 0.12, 0.55, 0.90, crack=0.4),       # 1 revolver
        gunshot(102, 0.32, 70, 0.10, 0.35, 0.90),                  # 2 shotgun
        gunshot(103, 0.15, 160, 0.04, 0.95, 0.80, crack=0.3),      # 3 micro assault rifle
        click(104, 0.03, 0.45),                                    # 4 dry click
        hit_sound(105, 0.75),                                      # 5 a bullet hits
        reload_sound(106, 0.60),                                   # 6 reload
        gunshot(107, 0.20, 130, 0.06, 0.75, 0.80, crack=0.2),      # 7 pistol
        death_sound(108, 0.70),                                    # 8 an actor dies
        click(109, 0.12, 0.70, freq=900.0, ring=0.03),             # 9 nailgun
        chime(0.55),                                               # 10 health
        freeze_sound(111, 0.75),                                   # 11 corpse into a cryobin
    ]


def wav_bytes(samples):
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(frames), b"WAVE", b"fmt ", 16,
                         1, 1, RATE, RATE * 2, 2, 16, b"data", len(frames))
    return header + frames


# --- music -------------------------------------------------------------------------------

def _note_hz(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def _music(seed, bpm, bars, chords, lead_pattern, bass_octave=36):
    """A short loop: a pad on the chords, a plucked bass and an arpeggiated lead."""
    beat = 60.0 / bpm
    seconds = bars * 4 * beat
    n = int(seconds * RATE)
    out = [0.0] * n
    rng = Rng(seed)

    def add_note(start, length, freq, amp, kind):
        i0 = int(start * RATE)
        i1 = min(n, int((start + length) * RATE))
        for i in range(i0, i1):
            t = (i - i0) / RATE
            if kind == "pad":
                e = min(1.0, t / 0.3) * min(1.0, (length - t) / 0.3)
                v = sum(math.sin(2 * math.pi * freq * d * t) for d in (0.997, 1.0, 1.003)) / 3
            elif kind == "bass":
                e = math.exp(-t / 0.25)
                v = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
            else:
                e = math.exp(-t / 0.12)
                v = 1.0 if math.sin(2 * math.pi * freq * t) > 0 else -1.0
                v *= 0.5
            out[i] += amp * e * v

    for bar in range(bars):
        root, quality = chords[bar % len(chords)]
        third = 3 if quality == "m" else 4
        chord = [root, root + third, root + 7]
        t0 = bar * 4 * beat
        for note in chord:
            add_note(t0, 4 * beat, _note_hz(note + 12), 0.10, "pad")
        for k in range(4):
            add_note(t0 + k * beat, beat * 0.9, _note_hz(bass_octave + (root % 12) + (7 if k == 2 else 0)),
                     0.30, "bass")
        for k, step in enumerate(lead_pattern):
            if step is None:
                continue
            note = chord[step % 3] + 24 + 12 * (step // 3)
            add_note(t0 + k * beat / 2, beat / 2, _note_hz(note), 0.06 + 0.02 * rng.random(), "lead")
    return _normalise(out, 0.8)


def make_music():
    """Two tracks as WAV sample lists."""
    cold = _music(200, 100, 12, [(57, "m"), (53, ""), (48, ""), (55, "")],
                  [0, 1, 2, 3, 2, 1, 0, None])
    night = _music(201, 84, 10, [(52, "m"), (48, ""), (50, ""), (47, "m")],
                   [0, None, 2, 1, None, 0, 3, None])
    return [cold, night]


def id3v1(title, artist, album, year, comment, genre):
    def field(s, width):
        b = s.encode("ascii")
        assert len(b) <= width
        return b + b"\0" * (width - len(b))
    tag = b"TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) + \
        field(comment, 30) + bytes([genre])
    assert len(tag) == 128
    return tag


def encode_ogg(samples, serial):
    """Encodes with oggenc at a fixed serial number; returns the file's bytes."""
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "in.wav")
        ogg_path = os.path.join(tmp, "out.ogg")
        with open(wav_path, "wb") as f:
            f.write(wav_bytes(samples))
        subprocess.run(["oggenc", "-Q", "--serial", str(serial), "-q", "1", "-o", ogg_path,
                        wav_path], check=True)
        with open(ogg_path, "rb") as f:
            return f.read()
