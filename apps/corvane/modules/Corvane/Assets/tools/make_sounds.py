#!/usr/bin/python3
"""Synthesises the interface's sounds (run once; the results are committed):
RIFF WAVE, linear PCM, 16 bits, stereo, 44100 Hz.

    make_sounds.py <folder of the module Corvane.Assets.Sounds>
    make_sounds.py --fixture <file>

notification_generic.wav carries broadcast-wave ("bext"), list ("LIST") and
cue-point ("cue ") chunks after its sample data, as recorded sounds often do;
a player reads "fmt " and "data" and skips the rest. --fixture writes a test
file of 4410 frames of a constant level followed by the same chunks (one of
odd size, with its pad byte)."""
import math
import os
import struct
import sys
import wave

RATE = 44100


def tone(frequency, seconds, amplitude=0.4, decay=6.0, end_frequency=None, attack=0.004):
    count = max(1, int(round(RATE * seconds)))
    end_frequency = end_frequency or frequency
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = frequency + (end_frequency - frequency) * i / count
        phase += 2 * math.pi * f / RATE
        envelope = min(1.0, t / attack) * math.exp(-decay * t) * min(1.0, (count - i) / (RATE * 0.003))
        out.append(amplitude * envelope * (math.sin(phase) + 0.2 * math.sin(2 * phase)) / 1.2)
    return out


def notes(frequencies, total, amplitude=0.4, decay=5.0):
    step = total / len(frequencies)
    out = []
    for f in frequencies:
        out += tone(f, step, amplitude, decay)
    return out


def chord(frequencies, seconds, amplitude=0.3, decay=2.5):
    voices = [tone(f, seconds, amplitude / len(frequencies) * 1.6, decay) for f in frequencies]
    return [sum(v) for v in zip(*voices)]


SOUNDS = {
    "audio_disconnected.wav": lambda: notes([659.3, 440.0], 0.5),
    "audio_reconnected.wav": lambda: notes([440.0, 659.3], 0.5),
    "speaker_selected.wav": lambda: tone(880.0, 0.46, decay=7.0),
    "chat_message_received.wav": lambda: tone(2000.0, 0.012, 0.3, decay=0.0, attack=0.001),
    "chat_message_received_loud.wav": lambda: notes([784.0, 987.8, 1174.7], 1.59, decay=3.0),
    "direct_message_received_loud.wav": lambda: notes([880.0, 1318.5], 1.13, decay=3.5),
    "chat_message_sent.wav": lambda: tone(1500.0, 0.015, 0.3, decay=0.0, attack=0.001),
    "notification_generic.wav": lambda: tone(1046.5, 0.58, decay=6.0),
    "spectator_joined.wav": lambda: chord([261.6, 329.6, 392.0], 1.55),
    "capture_started.wav": lambda: tone(440.0, 0.5, end_frequency=880.0, decay=3.0),
    "capture_stopped.wav": lambda: tone(880.0, 0.5, end_frequency=440.0, decay=3.0),
    "user_joined.wav": lambda: notes([523.3, 784.0], 0.35, decay=8.0),
    "user_left.wav": lambda: notes([784.0, 523.3], 0.37, decay=8.0),
    "break_enter.wav": lambda: notes([659.3, 523.3], 0.46),
    "break_exit.wav": lambda: notes([523.3, 659.3], 0.38),
}

# The sounds that carry further chunks after their sample data.
WITH_TRAILING_CHUNKS = {"notification_generic.wav"}


def chunk(identifier, payload):
    data = identifier + struct.pack("<I", len(payload)) + payload
    return data + (b"\0" if len(payload) % 2 else b"")


def trailing_chunks():
    description = b"Corvane interface sound".ljust(256, b"\0")
    bext = chunk(b"bext", description + b"Corvane".ljust(32, b"\0") + b"".ljust(32, b"\0")
                 + b"2026-01-01" + b"00:00:00" + struct.pack("<QH", 0, 1) + bytes(64 + 190))
    # An odd-sized "INFO" list: the reader must skip its pad byte too.
    info = b"INFO" + chunk(b"INAM", b"Corvane sound\0") + chunk(b"ISFT", b"make_sounds\0")
    info_list = chunk(b"LIST", info + b"x")
    cue = chunk(b"cue ", struct.pack("<I", 1) + struct.pack("<II4sIII", 1, 0, b"data", 0, 0, 0))
    return bext + info_list + cue


def write(path, samples, with_chunks):
    with wave.open(path, "wb") as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(RATE)
        frames = bytearray()
        for s in samples:
            value = int(round(max(-1.0, min(1.0, s)) * 32767))
            frames += struct.pack("<hh", value, value)
        out.writeframes(bytes(frames))
    if with_chunks:
        with open(path, "rb") as f:
            data = bytearray(f.read())
        data += trailing_chunks()
        data[4:8] = struct.pack("<I", len(data) - 8)
        with open(path, "wb") as f:
            f.write(data)


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "--fixture":
        write(arguments[1], [0.5] * 4410, True)
        return
    if len(arguments) != 1:
        sys.exit(__doc__)
    for name, make in SOUNDS.items():
        write(os.path.join(arguments[0], name), make(), name in WITH_TRAILING_CHUNKS)


if __name__ == "__main__":
    main(sys.argv[1:])
