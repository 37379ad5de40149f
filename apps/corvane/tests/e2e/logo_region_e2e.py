"""The company's logo and the region window on the real client against the
local test platform (scenario logo_region.json: a company with the generated
checkers logo and a room whose video goes through the media server). With the
platform's logoFails 2 sent before the client starts, the home header first
draws the broken-image icon (the client's "test frame shows item" record) and,
after the retries, the logo, whose two colours are then found in the picture. On the stage Ctrl+Shift+R opens the region
window; "Share" makes the platform decode a screen upstream whose size is the
capture area rounded down to even values; "Pause sharing", "Continue sharing"
and "Stop sharing" change the window's status text, and the upstream ends;
"Close" closes the window. Pictures at each step, each with the accessible-name
walk."""

import corvane_e2e
import e2e_steps

# The generated logo's colours (the platform's Scenario::logoColours).
LOGO_COLOURS = ((255, 128, 0), (0, 160, 160))
FRAMES = "LogoCompanySquare broken image"
# The region window's title bar and frame: the capture area of a window w x h at (x, y) is
# (x + 10, y + 39, w - 20, h - 49).
INSET_X, INSET_TOP, INSET_W, INSET_H = 10, 39, 20, 49
# The window's status texts, which its title ends with: stopped, started, paused.
STATUSES = ("Share screen region", "Region is being shared", "Paused")


def names_walk(h, view):
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def picture(h, name):
    h._xdotool("mousemove", "--sync", 5, 1000)
    path = h.screenshot(name)
    names_walk(h, name)
    h.log("picture %s" % path)
    return path


def pixels(h, path, colour):
    return int(h._picture_tool("count", path, *colour)[1])


def shown_items(h, name):
    return [r for r in h.client_records() if r.get("message") == "test frame shows item" and r.get("name") == name]


def screen_upstreams(h):
    return [u for u in h.records()["upstreams"] if u.get("kind") == "screen" and u.get("via") == "media"]


def region_window(h):
    """The region window's frame in the accessible tree and its extents."""
    frame = h.wait_until(lambda: next((o for o in h.accessible_objects()
                                       if o.role == "frame" and o.name.endswith(STATUSES)
                                       and "showing" in o.states), None), "the region window")
    return frame


with corvane_e2e.Harness() as h:
    h.start_sound()
    h.start_accessibility_bus()
    h.start_platform()
    answer = h.platform("logoFails", company="acme", count=2)
    h.log("logoFails: %s" % answer)
    h.start_client(arguments=["--skipquicksetup"], environment={"CORVANE_TEST_FRAME_ITEMS": FRAMES})

    with h.step("at home the broken-image icon shows first"):
        e2e_steps.sign_in(h)
        h.wait_until(lambda: shown_items(h, "LogoCompanySquare broken image"), "the broken-image icon drawn",
                     timeout=60)

    with h.step("after the retries the home header shows the company's logo"):
        def logo_in_picture():
            path = picture(h, "1-home-logo")
            counts = [pixels(h, path, colour) for colour in LOGO_COLOURS]
            h.log("logo colours in the picture: %s" % counts)
            return counts if all(count >= 200 for count in counts) else None
        h.wait_until(logo_in_picture, "both colours of the logo in the picture", timeout=60, interval=1)

    with h.step("on the stage Ctrl+Shift+R opens the region window, stopped"):
        h.click("push button", "Join: Studio")
        e2e_steps.enter_stage(h)
        h.find("push button", "Leave room")
        h.press("ctrl+shift+r")
        h.find("push button", "Share", timeout=60)
        frame = region_window(h)
        assert frame.name.endswith("Share screen region"), "the window's title: %r" % frame.name
    picture(h, "2-region-stopped")

    with h.step("Share makes a screen upstream of the capture area's even-rounded size"):
        x, y, width, height = region_window(h).extents
        expected = ((width - INSET_W) // 2 * 2, (height - INSET_H) // 2 * 2)
        h.log("region window %s; expected upstream %dx%d" % ((x, y, width, height), expected[0], expected[1]))
        h.click("push button", "Share")
        h.wait_until(lambda: region_window(h).name.endswith("Region is being shared"), "the started status")
        decoded = h.wait_until(lambda: [u for u in screen_upstreams(h) if u.get("decodedFrames", 0) >= 3] or None,
                               "a decoded screen upstream", timeout=60)
        h.log("screen upstreams: %s" % decoded)
        assert (decoded[-1]["width"], decoded[-1]["height"]) == expected, \
            "the upstream is %dx%d, the capture area %dx%d" % (decoded[-1]["width"], decoded[-1]["height"], *expected)
    picture(h, "3-region-started")

    with h.step("Pause sharing and Continue sharing change the status text"):
        h.click("check box", "Pause sharing")
        h.wait_until(lambda: region_window(h).name.endswith("Paused"), "the paused status")
        picture(h, "4-region-paused")
        h.click("check box", "Continue sharing")
        h.wait_until(lambda: region_window(h).name.endswith("Region is being shared"), "the started status again")

    with h.step("Stop sharing ends the upstream, and Close closes the window"):
        before = sum(u.get("payloads", 0) for u in screen_upstreams(h))
        h.click("push button", "Stop sharing")
        h.wait_until(lambda: region_window(h).name.endswith("Share screen region"), "the stopped status")
        h.find("push button", "Share")

        def settled():
            now = sum(u.get("payloads", 0) for u in screen_upstreams(h))
            settled.counts.append(now)
            return len(settled.counts) >= 3 and settled.counts[-1] == settled.counts[-3]
        settled.counts = []
        h.wait_until(settled, "the screen upstream to end", timeout=30, interval=1)
        h.log("screen payloads: %d before the stop, %d after" % (before, settled.counts[-1]))
        h.click("push button", "Close")
        h.wait_gone("push button", "Share")

    with h.step("leaving the room and closing the window end the client with 0"):
        e2e_steps.leave_and_close(h)
