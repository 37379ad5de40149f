"""Quick setup and the face camera of the real client, with the test camera
(CORVANE_TEST_CAMERA=rgbflag): signed in, a room's join button at home leads
to quick setup, which shows the camera's red, green and blue bands and the
audio and camera selectors; "Join room" reaches the stage with the face
upstream live, and the platform decodes its frames at the frame size of the
send level for the room's size. Pictures of quick setup in the three themes,
wide and narrow. Without the variable the client offers no test camera."""

import corvane_e2e
import e2e_steps

ROOM = "Town hall"
CAMERA = "Test camera"
CAMERA_SELECT = "Camera, Context menu"
AUDIO_SELECT = "Microphone and speaker, Context menu"
TEST_CAMERA = {"CORVANE_TEST_CAMERA": "rgbflag"}
WIDE = (1100, 870)
NARROW = (420, 870)

# The face camera's send levels in a "normal" room by the number of people
# on the stage (the first of each row): their frame sizes.
LEVEL_SIZES = [(1, (640, 480)), (13, (448, 336)), (16, (384, 288)), (20, (320, 240)), (60, (256, 192)),
               (80, (192, 144))]


def level_size(people):
    return [size for first, size in LEVEL_SIZES if people >= first][-1]


def preview_box(h):
    """Where quick setup's camera picture is: under the microphone and camera switches, left of the selectors,
    down to the join button."""
    switch = h.find("check box", "Microphone").extents
    select = h.find("push button", AUDIO_SELECT).extents
    join = h.find("push button", "Join room").extents
    top = switch[1] + switch[3] + 4
    return (switch[0], top, select[0] - switch[0] - 8, join[1] + join[3] - top)


def test_picture_shown(h, name):
    """A picture of quick setup in which the camera's red, green and blue bands show; its path."""
    def shown():
        path = h.screenshot(name)
        colours, pure = e2e_steps.area_colours(h, path, preview_box(h))
        h.log("%s: %d colours in the preview, pure %s" % (name, colours, pure))
        return path if colours > 16 and min(pure.values()) > 2000 else None
    return h.wait_until(shown, "the test camera's picture in quick setup", timeout=60, interval=1)


def face_upstream(h):
    """The client's newest face-video upstream on the media server, or None."""
    video = [u for u in h.records()["upstreams"] if u["kind"] == "video" and u["via"] == "media"]
    return max(video, key=lambda u: int(u["stream"].rsplit("-", 1)[-1]), default=None)


def pictures_in_both_widths(h, theme):
    test_picture_shown(h, "quick-setup-%s-wide" % theme)
    e2e_steps.window_size(h, *NARROW)
    h.find("push button", "Join room")
    h.screenshot("quick-setup-%s-narrow" % theme)
    names_walk(h, "quick setup (%s, narrow)" % theme)
    e2e_steps.window_size(h, *WIDE)


def names_walk(h, view):
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def close_from_quick_setup(h):
    code = h.close_window()
    assert code == 0, "the client ended with %d" % code


with corvane_e2e.Harness() as h:
    people = 1 + len(next(r for r in h.scenario["rooms"] if r["name"] == ROOM)["participants"])
    # Verbose: the camera's offer and the captures are debug records.
    h.start(arguments=["--verbose"], environment=TEST_CAMERA)

    with h.step("quick setup shows the test camera's picture and the audio and camera selectors"):
        e2e_steps.to_quick_setup(h, ROOM)
        h.wait_for_record("offering the test camera", name=CAMERA)
        camera = h.find("push button", CAMERA_SELECT)
        assert camera.description == CAMERA, "the camera select shows %r" % camera.description
        h.find("push button", AUDIO_SELECT)
        h.click("push button", CAMERA_SELECT)
        h.find("push button", CAMERA)
        h.press("Escape")
        h.wait_gone("push button", CAMERA)
        e2e_steps.window_size(h, *WIDE)
        names_walk(h, "quick setup")

    with h.step("pictures of quick setup in the light theme, wide and narrow"):
        pictures_in_both_widths(h, "light")

    with h.step("joining reaches the stage with the face upstream at the level's frame size"):
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        h.find("push button", "Leave room")
        upstream = h.wait_until(lambda: (face_upstream(h) or {}).get("decodedFrames", 0) > 30 and face_upstream(h),
                                "30 decoded frames of the face upstream", timeout=60)
        h.log("face upstream: %s" % upstream)
        expected = level_size(people)
        assert (upstream["width"], upstream["height"]) == expected, \
            "%d on the stage: frames of %dx%d, not %dx%d" % ((people,) + (upstream["width"], upstream["height"])
                                                             + expected)
        h.screenshot("stage")
        e2e_steps.leave_and_close(h)

    for theme, settings in (("dark", {"DarkTheme": True}), ("accessible", {"DarkTheme": False, "A11yTheme": True})):
        with h.step("pictures of quick setup in the %s theme, wide and narrow" % theme):
            e2e_steps.store_settings(h, **settings)
            h.start_client(arguments=["--verbose"], environment=TEST_CAMERA)
            e2e_steps.to_quick_setup(h, ROOM)
            e2e_steps.window_size(h, *WIDE)
            pictures_in_both_widths(h, theme)
            close_from_quick_setup(h)

    with h.step("without the variable the client offers no test camera"):
        e2e_steps.store_settings(h, A11yTheme=False)
        h.start_client(arguments=["--verbose"])
        e2e_steps.to_quick_setup(h, ROOM)
        # With no camera at all the select is disabled (and so not in the accessible tree): the
        # preview says so, and nothing names the test camera.
        h.find("label", "No camera connected")
        rows = [o.name for o in h.accessible_objects() if "showing" in o.states]
        h.log("without a camera: %s" % rows)
        assert CAMERA not in rows, "quick setup offers the test camera"
        assert not any(r["message"] == "offering the test camera" for r in h.client_records())
        h.screenshot("quick-setup-no-camera")
        close_from_quick_setup(h)
