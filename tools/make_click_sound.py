#!/usr/bin/env python3
"""Draws the suite's click, Click.wav, which the launcher and the dialer play on a touch.

A click is a few milliseconds of sound: a tone that dies away fast, started by a short knock.
It is written as a WAV file of 16-bit mono samples at 22050 Hz, the form a phone's sound call
plays without conversion. The knock's noise comes from a fixed seed, so the file is the same
bytes each time it is drawn.

The file is committed (resources/sounds/Click.wav), so the build needs no Python: run this only
after changing the sound.

    python3 tools/make_click_sound.py [output file]
"""
import math
import os
import random
import struct
import sys

RATE = 22050
LENGTH_MS = 12
TONE_HZ = 2400
KNOCK_MS = 1.5
PEAK = 0.6


def samples():
    """The click as values from -1 to 1."""
    noise = random.Random(7)
    count = RATE * LENGTH_MS // 1000
    knock = RATE * KNOCK_MS / 1000
    out = []
    for i in range(count):
        t = i / RATE
        # The tone dies to a hundredth within the click; the knock within its first samples.
        tone = math.sin(2 * math.pi * TONE_HZ * t) * math.exp(-t * 1000 * 4.6 / LENGTH_MS)
        hit = noise.uniform(-1, 1) * max(0.0, 1 - i / knock)
        # A short fade at the end, so the last sample meets silence without a step.
        fade = min(1.0, (count - 1 - i) / (RATE / 1000))
        out.append(PEAK * (0.7 * tone + 0.3 * hit) * fade)
    return out


def wav_bytes(values):
    data = b''.join(struct.pack('<h', int(round(v * 32767))) for v in values)
    fmt = struct.pack('<4sIHHIIHH', b'fmt ', 16, 1, 1, RATE, RATE * 2, 2, 16)
    return (struct.pack('<4sI4s', b'RIFF', 4 + len(fmt) + 8 + len(data), b'WAVE') + fmt +
            struct.pack('<4sI', b'data', len(data)) + data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'resources', 'sounds',
                                                             'Click.wav')
    with open(out, 'wb') as wav:
        wav.write(wav_bytes(samples()))


if __name__ == '__main__':
    main()
