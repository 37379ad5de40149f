"""Steps that end-to-end tests of the client share: the way in and to a room
through the product's own views, the client's settings file, recordings taken
while something happens, the colours of a part of a picture, the window's
size."""

import os
import struct
import threading
import time
import zlib

import corvane_e2e

StepFailed = corvane_e2e.StepFailed


def sign_in(h):
    """From the join options to the sign-in form (the account's details are filled in), and home."""
    h.wait_for_view("Login")
    entry = h.wait_until(lambda: next((o for o in h.accessible_objects() if o.name == "Sign in with Corvane account"
                                       and "showing" in o.states), None), "the sign-in option", timeout=60)
    h.click(entry.role, entry.name)
    h.click("push button", "Sign in")
    h.wait_for_view("Home")


def to_quick_setup(h, room):
    """Signed in, the room's join button at home leads to quick setup."""
    sign_in(h)
    h.click("push button", "Join: " + room)
    h.wait_for_view("QuickSetup")


def leave_and_close(h):
    """Out of the room (closing the window in a room asks first), then the window: the client ends with 0."""
    h.click("push button", "Leave room")
    h.wait_for_view("Home")
    code = h.close_window()
    assert code == 0, "the client ended with %d" % code


# -- the client's settings -------------------------------------------------------------

def settings_file(h):
    """The client's app_settings_local.ini below its data folders, or None."""
    for top, _, files in os.walk(os.path.join(h.runtime, "client")):
        if "app_settings_local.ini" in files:
            return os.path.join(top, "app_settings_local.ini")
    return None


def store_settings(h, **values):
    """Writes |values| into the [General] group of the settings file of a client that has run and ended."""
    path = settings_file(h)
    if path is None:
        raise StepFailed("the client left no settings file")
    with open(path, encoding="utf-8") as file:
        lines = file.read().splitlines()
    if "[General]" not in lines:
        lines = ["[General]"] + lines
    for key, value in values.items():
        text = "true" if value is True else "false" if value is False else str(value)
        lines = [line for line in lines if not line.startswith(key + "=")]
        lines.insert(lines.index("[General]") + 1, "%s=%s" % (key, text))
    with open(path, "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")


# -- sound -----------------------------------------------------------------------------

def record_around(h, source, seconds, action, lead=0.5):
    """Records |source| for |seconds| and runs |action| |lead| s after the recording started; the samples."""
    result = {}

    def record():
        try:
            result["samples"] = h.record_sink(seconds, source=source)
        except Exception as error:  # handed to the step below
            result["error"] = error
    recorder = threading.Thread(target=record)
    recorder.start()
    time.sleep(lead)
    try:
        action()
    finally:
        recorder.join()
    if "error" in result:
        raise result["error"]
    return result["samples"]


def peak(samples):
    return max((abs(sample) for sample in samples), default=0.0)


# -- pictures --------------------------------------------------------------------------

def read_png(path):
    """(width, height, rows): rows of (r, g, b) tuples of an 8-bit RGB or RGBA picture, as Qt writes them."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise StepFailed("%s is no PNG picture" % path)
    position, compressed = 8, b""
    width = height = channels = 0
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            channels = {2: 3, 6: 4}.get(colour, 0)
            if depth != 8 or not channels or interlace:
                raise StepFailed("%s: a PNG layout the reader does not know" % path)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xff
            elif kind == 2:
                line[x] = (line[x] + up) & 0xff
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xff
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                nearest = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + nearest) & 0xff
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def area_colours(path, box):
    """Of the part |box| (x, y, width, height) of the picture: its distinct colours and how many of its
    pixels are pure red, green and blue (each channel within 40 of the colour)."""
    _, _, rows = read_png(path)
    x0, y0, w, h = box
    seen = set()
    pure = {"red": 0, "green": 0, "blue": 0}
    targets = {"red": (255, 0, 0), "green": (0, 255, 0), "blue": (0, 0, 255)}
    for row in rows[max(y0, 0):y0 + h]:
        for pixel in row[max(x0, 0):x0 + w]:
            seen.add(pixel)
            for name, target in targets.items():
                if all(abs(a - b) <= 40 for a, b in zip(pixel, target)):
                    pure[name] += 1
    return len(seen), pure


def window_size(h, width, height):
    """Resizes the client's window (as the user would drag it) and waits until the view has its new size."""
    windows = h._xdotool("search", "--onlyvisible", "--pid", h._client.pid).split()
    if not windows:
        raise StepFailed("the client has no visible window")
    h._xdotool("windowsize", "--sync", windows[0], width, height)
    frame = h.wait_until(lambda: next((o for o in h.accessible_objects() if o.role == "frame"), None),
                         "the client's window in the accessible tree")
    h.wait_until(lambda: abs(frame.extents[2] - width) <= 2, "the window %d wide" % width, timeout=30)
