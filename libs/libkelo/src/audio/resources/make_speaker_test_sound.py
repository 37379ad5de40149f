#!/usr/bin/env python3
"""Writes the loudspeaker test sound: two soft chime tones, a rising third,
then a pause, 3.0 s of 44.1 kHz 16-bit stereo, as every interface sound is.
Played in a loop while the user checks the chosen loudspeaker."""
import math
import struct
import sys
import wave

RATE = 44100
SECONDS = 3.0


def chime(frequency, seconds, amplitude):
    count = int(RATE * seconds)
    attack = int(RATE * 0.01)
    out = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, i / attack) * math.exp(-4.0 * t)
        value = math.sin(2 * math.pi * frequency * t) + 0.25 * math.sin(4 * math.pi * frequency * t)
        out.append(amplitude * envelope * value / 1.25)
    return out


def main(path):
    samples = chime(660.0, 0.6, 0.5) + chime(830.6, 1.2, 0.5)
    samples += [0.0] * (int(RATE * SECONDS) - len(samples))
    with wave.open(path, "wb") as f:
        f.setnchannels(2)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<hh", v, v) for v in (int(round(s * 32767)) for s in samples)))


if __name__ == "__main__":
    main(sys.argv[1])
