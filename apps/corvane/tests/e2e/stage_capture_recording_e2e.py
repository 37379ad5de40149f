"""A local recording started from the interface: the capture chip's menu, the
recording entry and the consent, three seconds of recording, then the chip's
stop. The MP4 in the home's Videos folder holds H.264 and AAC of about 3 s and
shows the participants' tiles; the platform saw the recording ACTIVE and then
INACTIVE; the desktop was asked to open the recording's folder."""

import os
import time

import corvane_e2e
import e2e_steps

ROOM = "Studio"
CHIP = "Recording & Streaming"


def captures(h):
    return [c for c in h.records().get("stageCaptures", []) if c.get("room") == "studio"]


def recordings(folder):
    """The MP4 files below |folder| (the recorder files them by company)."""
    return sorted(os.path.join(top, name) for top, _, names in os.walk(folder) for name in names if name.endswith(".mp4"))


with corvane_e2e.Harness() as h:
    h.start_sound()
    h.start_accessibility_bus()
    h.start_window_manager()
    h.start_platform()
    e2e_steps.seed_capture_settings(h)
    h.start_client()
    videos = os.path.join(os.environ["HOME"], "Videos")

    with h.step("the client joins the room of three participants sending video"):
        e2e_steps.join_stage_with_video(h, ROOM)
        h.screenshot("1-stage")

    with h.step("the capture chip's menu starts a recording after the consent"):
        h.click("push button", CHIP)
        h.find("push button", "Start Local Recording", timeout=30)
        h.screenshot("2-capture-menu")
        h.click("push button", "Start Local Recording")
        h.click("check box", "I acknowledge my responsibility for recording consent")
        h.click("push button", "Continue")
        h.wait_until(lambda: any(c.get("recording") == "ACTIVE" for c in captures(h)), "the recording ACTIVE on the platform",
                     timeout=60)
        started = time.monotonic()
        h.screenshot("3-recording")

    with h.step("after 3 s the chip's stop ends the recording"):
        time.sleep(max(0.0, 3.0 - (time.monotonic() - started)))
        if not any(o.name == "Stop Local Recording" and "showing" in o.states for o in h.accessible_objects()):
            h.click("push button", CHIP)
        h.click("push button", "Stop Local Recording")
        # (Under load the clicks take a while: the recording lasts from the start to here.)
        recorded = time.monotonic() - started
        h.wait_until(lambda: any(c.get("recording") == "INACTIVE" for c in captures(h)[1:]),
                     "the recording INACTIVE on the platform", timeout=60)
        files = h.wait_until(lambda: recordings(videos) or None, "the MP4 in %s" % videos, timeout=60)
        h.log("recordings: %s; platform: %s" % (files, captures(h)))

    with h.step("the MP4 holds about 3 s of H.264 and AAC that show the tiles"):
        path = files[0]
        # The file is complete once the recorder has closed it.
        h.wait_until(lambda: e2e_steps.probe_media(path).get("format", {}).get("duration") is not None, "the MP4's duration", timeout=30)
        info = e2e_steps.probe_media(path)
        codecs = sorted((s["codec_type"], s["codec_name"]) for s in info["streams"])
        duration = float(info["format"]["duration"])
        h.log("streams %s, %.2f s" % (codecs, duration))
        assert ("audio", "aac") in codecs and ("video", "h264") in codecs, codecs
        assert 2.0 <= duration <= recorded + 3.0, "the recording lasts %.2f s, recorded for %.1f s" % (duration, recorded)
        colours = e2e_steps.frame_colours(h, path, 1.5)
        assert colours > 50, "the frame shows no tiles (%d colours)" % colours

    with h.step("the desktop was asked to open the recording's folder"):
        opened = h.wait_until(lambda: h.opened() or None, "the folder handed to xdg-open", timeout=30)
        h.log("opened: %s" % opened)
        assert any(os.path.realpath(videos) in entry or "Videos" in entry for entry in opened), opened

    with h.step("the capture menu closes with a click beside it, and the client leaves and ends"):
        # A press outside the menu closes it: on the free band at the right, below the header.
        frame = h.wait_until(lambda: next((o for o in h.accessible_objects() if o.role == "frame" and "showing" in o.states),
                                          None), "the window")
        x, y, width, height = frame.extents
        h._xdotool("mousemove", "--sync", x + width - 40, y + 95)
        h._xdotool("click", "1")
        h.wait_gone("push button", "Start Local Recording")
        e2e_steps.leave_and_close(h)
