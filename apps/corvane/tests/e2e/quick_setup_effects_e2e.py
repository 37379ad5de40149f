"""Quick setup's camera effects on the real client, with the test camera whose
pictures go through the camera handler as a real camera's do
(CORVANE_TEST_CAMERA=handler): the "Camera effects" select opens the virtual
backgrounds; "None" leaves the camera's red, green and blue bands in the
preview, "Blur" softens them and a built-in picture stands behind all of it
(the learned filter finds no person in the flag). A text file dragged from a
drag source onto the selector (through the X drag-and-drop protocol, as from a
file manager) is refused: nothing but the log shows it, no tile comes and the
picture stays. A magenta picture dragged there becomes a tile of the custom
backgrounds, which the selector turns to; chosen, it fills the preview. Joined,
the own stage tile shows it while the platform decodes the face upstream, and
the client ends with 0."""

import hashlib
import os
import re
import struct
import zlib

import corvane_e2e
import e2e_steps

ROOM = "Town hall"
PICTURE = "office.jpg"
TEST_CAMERA = {"CORVANE_TEST_CAMERA": "handler"}
EFFECTS_SELECT = "Camera effects"
AUDIO_SELECT = "Microphone and speaker, Context menu"
CUSTOM_TAB = "Custom backgrounds"
DROP_NOTE = "Drop virtual background images here"
# A colour neither the test camera's flag nor a built-in picture has.
MAGENTA = (255, 0, 255)
# Shares of the preview's pixels that differ from the picture with "None": the blur softens the bands' texts
# and edges, a picture stands behind all of it.
BLURRED = 0.02
REPLACED = 0.5


def write_png(path, width, height, colour):
    """A picture of one colour, written by hand: the test needs nothing to make it."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    rows = (b"\x00" + bytes(colour) * width) * height
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
                   + chunk(b"IEND", b""))


def preview_box(h):
    """Quick setup's camera picture: under the microphone and camera switches, left of the selectors, down to
    the join button."""
    switch = h.find("check box", "Microphone").extents
    select = h.find("push button", AUDIO_SELECT).extents
    join = h.find("push button", "Join room").extents
    top = switch[1] + switch[3] + 4
    return (switch[0], top, select[0] - switch[0] - 8, join[1] + join[3] - top)


def bands_shown(h, name, box):
    """A picture in which the preview shows the test camera's three bands; its path, or None."""
    path = h.screenshot(name)
    colours, pure = e2e_steps.area_colours(h, path, box)
    h.log("%s: %d colours in the preview, pure %s" % (name, colours, pure))
    return path if colours > 16 and min(pure.values()) > 2000 else None


def preview_changed(h, name, plain, box, least):
    """A picture in which at least |least| of the preview's pixels differ from |plain|'s; its path, or None."""
    path = h.screenshot(name)
    (share,), _, _ = h.picture_changes(path, plain, [box])
    h.log("%s: %.3f of the preview differs from the picture with None" % (name, share))
    return path if share >= least else None


def magenta_pixels(h, path, box=None):
    return int(h._picture_tool("count", path, *MAGENTA, *[int(v) for v in box or ()])[1])


def showing_named(h, name):
    return [o for o in h.accessible_objects() if o.name == name and "showing" in o.states]


def chosen_path(h, start):
    """The newest path a picture tile chose since the client's record number |start|, or None."""
    paths = [r["message"] for r in h.client_records()[start:]
             if r["message"].startswith("setting faceVideoBackgroundMattingImagePath. path: ")]
    return paths[-1].split('"')[1] if paths else None


def copied_backgrounds(h):
    """The files in the user's own backgrounds folder ("backgrounds" below the client's data folders)."""
    found = []
    for folder, _, files in os.walk(os.path.join(h.runtime, "client", "xdg_data_home")):
        if os.path.basename(folder) == "backgrounds":
            found += files
    return found


def face_upstream(h):
    """The client's newest face-video upstream on the media server, or None."""
    video = [u for u in h.records()["upstreams"] if u["kind"] == "video" and u["via"] == "media"]
    return max(video, key=lambda u: int(u["stream"].rsplit("-", 1)[-1]), default=None)


def decoded_frames(h):
    return (face_upstream(h) or {}).get("decodedFrames", 0)


def drop_on_selector(h, path):
    """|path| dragged onto the middle of the "None" tile; the selector shows its drop note while the file is
    over it. The action the selector took."""
    x, y, width, height = h.find("push button", "None").extents
    return h.drag_files([path], (x + width // 2, y + height // 2), over=lambda: showing_named(h, DROP_NOTE))


with corvane_e2e.Harness() as h:
    notes = os.path.join(h.folder, "notes.txt")
    with open(notes, "w", encoding="utf-8") as file:
        file.write("not a picture\n")
    dropped = os.path.join(h.folder, "magenta-wall.png")
    write_png(dropped, 640, 480, MAGENTA)
    # The user's category names a copy after the digest of the file's base name, behind the time of the copy.
    copy_name = re.compile(r"^\d{8}_\d{6}_%s\.png$" % hashlib.md5(b"magenta-wall").hexdigest()[:8])

    h.start(arguments=["--verbose"], environment=TEST_CAMERA)

    with h.step("quick setup with the virtual backgrounds open: None leaves the camera's bands"):
        h.wait_for_record("machine-learning processing is available")
        e2e_steps.to_quick_setup(h, ROOM)
        box = preview_box(h)
        h.click_on(e2e_steps.named(h, EFFECTS_SELECT, "the camera effects select"))
        for name in ("None", "Blur", PICTURE):
            h.find("push button", name)
        # The select's popup opens with a transition: the tiles are clicked where they stay.
        e2e_steps.click_still(h, "push button", "None")
        h.wait_for_record("background effects off")
        plain = h.wait_until(lambda: bands_shown(h, "1-none", box), "the camera's bands in the preview",
                             timeout=60, interval=1)

    with h.step("Blur softens the preview, a built-in picture replaces it"):
        h.click("push button", "Blur")
        h.wait_for_record("background blur chosen: 2")
        h.wait_until(lambda: preview_changed(h, "2-blur", plain, box, BLURRED), "the blurred camera picture",
                     timeout=60, interval=1)
        start = len(h.client_records())
        h.click("push button", PICTURE)
        h.wait_until(lambda: (chosen_path(h, start) or "").endswith("/Default/" + PICTURE), "the picture chosen")
        h.wait_until(lambda: preview_changed(h, "3-picture", plain, box, REPLACED), "the picture behind the camera's",
                     timeout=60, interval=1)

    with h.step("a dropped text file is refused: no tile, the picture stays"):
        start = len(h.client_records())
        action = drop_on_selector(h, notes)
        assert action == "copy", "the selector took the drop as %r" % action
        h.wait_until(lambda: any(r["message"] == "mime type is not allowed" for r in h.client_records()[start:]),
                     "the text file refused in the log")
        h.end_drag_source()
        h.wait_until(lambda: not showing_named(h, DROP_NOTE), "the drop note gone")
        assert not showing_named(h, CUSTOM_TAB), "a custom category shows after the text file"
        assert not copied_backgrounds(h), "the text file was copied: %s" % copied_backgrounds(h)
        h.find("push button", PICTURE)
        refused = h.wait_until(lambda: preview_changed(h, "4-text-refused", plain, box, REPLACED),
                               "the built-in picture still in the preview", timeout=60, interval=1)

    with h.step("a dropped picture becomes a custom tile; chosen, it fills the preview"):
        action = drop_on_selector(h, dropped)
        assert action == "copy", "the selector took the drop as %r" % action
        h.wait_until(lambda: showing_named(h, CUSTOM_TAB), "the custom backgrounds' tab")
        h.end_drag_source()
        # The popup takes the custom category's height, and its place with it.
        tile = e2e_steps.standing_still(h, lambda: next((o for o in h.accessible_objects() if o.role == "push button"
                                                         and copy_name.match(o.name) and "showing" in o.states),
                                                        None), "the dropped picture's tile", timeout=60)
        h.log("the dropped picture's tile: %s" % tile.describe())
        copies = copied_backgrounds(h)
        assert len(copies) == 1 and copy_name.match(copies[0]), "the user's backgrounds hold %s" % copies
        start = len(h.client_records())
        h.click_on(tile)
        h.wait_until(lambda: copy_name.match(os.path.basename(chosen_path(h, start) or "")),
                     "the dropped picture chosen")

        def filled():
            path = preview_changed(h, "5-dropped", plain, box, REPLACED)
            if path is None:
                return None
            count = magenta_pixels(h, path, box)
            place = tile.extents
            on_tile = magenta_pixels(h, path, place)
            h.log("5-dropped: %d magenta pixels of %d in the preview, %d of %d on the tile"
                  % (count, box[2] * box[3], on_tile, place[2] * place[3]))
            return path if count >= box[2] * box[3] // 2 and on_tile >= place[2] * place[3] // 2 else None
        h.wait_until(filled, "the dropped picture in the preview", timeout=60, interval=1)

    with h.step("on the stage the own tile shows the dropped picture while the face upstream flows"):
        h.press("Escape")
        h.wait_gone("push button", "None")
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        frames = h.wait_until(lambda: decoded_frames(h) > 30 and decoded_frames(h),
                              "30 decoded frames of the face upstream", timeout=60)

        def own_tile():
            path = h.screenshot("6-stage")
            count = magenta_pixels(h, path)
            h.log("6-stage: %d magenta pixels" % count)
            return path if count >= 10000 else None
        h.wait_until(own_tile, "the dropped picture in the own stage tile", timeout=60, interval=1)
        h.wait_until(lambda: decoded_frames(h) > frames + 20, "the face upstream still flowing", timeout=30)
        code = h.terminate_client()
        assert code == 0, "the client ended with %d" % code
