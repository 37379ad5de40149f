"""The camera effects of the real client beside its main window
(documents/BackgroundSelector.qml), with the test camera whose pictures go
through the camera handler as a real camera's do (CORVANE_TEST_CAMERA=handler)
in a room whose video goes through the media server: the selector shows where
the learned background filter can run; choosing the blur tile and then a
built-in picture (found by their accessible names) changes the camera picture
in the preview while the face upstream keeps flowing, and "None" turns the
effects off with the camera's red, green and blue bands in the preview as
before. Pictures of the selector in the light, dark and accessible themes,
each with the accessible-name walk empty."""

import corvane_e2e
import e2e_steps

ROOM = "Town hall"
PICTURE = "office.jpg"
TEST_CAMERA = {"CORVANE_TEST_CAMERA": "handler"}
# Shares of the preview's pixels that differ from the plain camera picture: the blur softens the bands' texts
# and edges; the learned filter finds no person in the flag and puts the picture behind all of it.
BLURRED = 0.02
REPLACED = 0.5


def raise_effects(h):
    """Brings the effects window in front of the main window, which may cover it."""
    windows = h._xdotool("search", "--onlyvisible", "--name", "^Corvane camera effects$").split()
    if not windows:
        raise corvane_e2e.StepFailed("the effects window is not there")
    h._xdotool("windowactivate", "--sync", windows[0])
    h._xdotool("windowraise", windows[0])


def click_effect(h, name):
    raise_effects(h)
    h.click("push button", name)


def preview_box(h):
    """The camera picture of the effects window: (x, y, width, height) on the screen."""
    item = h.wait_until(lambda: next((o for o in h.accessible_objects() if o.name == "Camera preview"
                                      and "showing" in o.states), None), "the camera preview", timeout=60)
    return item.extents


def bands_shown(h, name, box):
    """A picture in which the preview shows the test camera's three bands; its path, or None."""
    path = h.screenshot(name)
    colours, pure = e2e_steps.area_colours(h, path, box)
    h.log("%s: %d colours in the preview, pure %s" % (name, colours, pure))
    return path if min(pure.values()) > 1500 else None


def preview_changed(h, name, plain, box, least):
    """A picture in which at least |least| of the preview's pixels differ from |plain|'s; its path, or None."""
    path = h.screenshot(name)
    (share,), _, _ = h.picture_changes(path, plain, [box])
    h.log("%s: %.3f of the preview differs from the plain camera picture" % (name, share))
    return path if share >= least else None


def face_upstream(h):
    """The client's newest face-video upstream on the media server, or None."""
    video = [u for u in h.records()["upstreams"] if u["kind"] == "video" and u["via"] == "media"]
    return max(video, key=lambda u: int(u["stream"].rsplit("-", 1)[-1]), default=None)


def decoded_frames(h):
    return (face_upstream(h) or {}).get("decodedFrames", 0)


def still_flowing(h, before, what):
    """The platform decodes more of the face upstream than |before|: the count now."""
    return h.wait_until(lambda: decoded_frames(h) > before + 20 and decoded_frames(h),
                        "the face upstream flowing %s (decoded frames past %d)" % (what, before), timeout=30)


def names_walk(h, view):
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def selector_picture(h, theme):
    raise_effects(h)
    h.find("push button", "Standard backgrounds")
    h.find("push button", PICTURE)
    # The pointer away from the tiles, so that no hover outline shows.
    h._xdotool("mousemove", "--sync", 10, 10)
    path = h.screenshot("selector-%s" % theme)
    names_walk(h, "the selector (%s)" % theme)
    h.log("picture %s" % path)


with corvane_e2e.Harness() as h:
    h.start(arguments=["--verbose"], environment=TEST_CAMERA)

    with h.step("the selector shows, where the learned filter can run"):
        h.wait_for_record("machine-learning processing is available")
        for name in ("Colour backgrounds", "Standard backgrounds", "Study backgrounds", "None", "Blur", PICTURE):
            h.find("push button", name)
        names_walk(h, "the selector at sign-in")

    with h.step("in the room the preview shows the camera's bands and the face upstream flows"):
        e2e_steps.to_quick_setup(h, ROOM)
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        frames = h.wait_until(lambda: decoded_frames(h) > 30 and decoded_frames(h),
                              "30 decoded frames of the face upstream", timeout=60)
        raise_effects(h)
        box = preview_box(h)
        plain = h.wait_until(lambda: bands_shown(h, "1-plain", box), "the camera's bands in the preview",
                             timeout=60, interval=1)

    with h.step("the blur tile, then a built-in picture, are chosen while the upstream keeps flowing"):
        click_effect(h, "Blur")
        h.wait_for_record("background blur chosen: 2")
        h.wait_until(lambda: preview_changed(h, "2-blur", plain, box, BLURRED), "the blurred camera picture",
                     timeout=60, interval=1)
        frames = still_flowing(h, frames, "with the blur")
        click_effect(h, PICTURE)
        h.wait_until(lambda: any(r["message"].startswith("setting faceVideoBackgroundMattingImagePath. path: \"qrc:/qt/qml/"
                                                         "Corvane/Assets/VirtualBackgrounds/Default/" + PICTURE)
                                 for r in h.client_records()), "the picture chosen")
        frames = still_flowing(h, frames, "with the picture")
        h.wait_until(lambda: preview_changed(h, "2-picture", plain, box, REPLACED), "the picture behind the camera's",
                     timeout=60, interval=1)

    with h.step("\"None\" turns the effects off; the camera's bands show"):
        click_effect(h, "None")
        h.wait_for_record("background effects off")
        h.wait_until(lambda: bands_shown(h, "3-none", box), "the camera's bands in the preview",
                     timeout=60, interval=1)
        still_flowing(h, frames, "after None")

    with h.step("a picture of the selector in the light theme"):
        selector_picture(h, "light")
        # The orderly end from the room (the leave question is the room dialogs' test's).
        code = h.terminate_client()
        assert code == 0, "the client ended with %d" % code

    for theme, settings in (("dark", {"DarkTheme": True}), ("accessible", {"DarkTheme": False, "A11yTheme": True})):
        with h.step("a picture of the selector in the %s theme" % theme):
            e2e_steps.store_settings(h, **settings)
            h.start_client(arguments=["--verbose"], environment=TEST_CAMERA)
            h.wait_for_view("Login")
            selector_picture(h, theme)
            code = h.close_window()
            assert code == 0, "the client ended with %d" % code
