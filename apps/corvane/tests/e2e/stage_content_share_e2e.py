"""Sharing the screen from the stage's content button: the media share menu
opens below the button, the whole screen is chosen (a sensitive-information
notice, where one shows, answered with "Start sharing"), the platform decodes
the screen upstream; Stop in the menu's footer ends the share. The names walk
over the stage, its header and the status row finds nothing unnamed."""

import time

import corvane_e2e
import e2e_steps

ROOM = "Studio"


def showing(h, test):
    return next((o for o in h.accessible_objects() if test(o) and "showing" in o.states), None)


def screen_upstreams(h):
    return [u for u in h.records().get("upstreams", []) if u.get("kind") == "screen"]


def content_button(h):
    return h.wait_until(lambda: showing(h, lambda o: o.name == "Share content" and o.role in ("check box", "push button")),
                        "the content button", timeout=30)


with corvane_e2e.Harness() as h:
    h.start_sound()
    h.start_accessibility_bus()
    h.start_window_manager()
    h.start_platform()
    h.start_client()

    with h.step("the client joins the room; nothing on the stage, its header or the status row is unnamed"):
        e2e_steps.to_quick_setup(h, ROOM)
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        h.find("push button", "Recording & Streaming", timeout=30)
        unnamed = h.unnamed_controls()
        assert not unnamed, "controls without a name: %s" % unnamed
        h.screenshot("1-stage")

    with h.step("the content button opens the media share menu, and the whole screen is shared"):
        button = content_button(h)
        h.click(button.role, button.name)
        entry = h.wait_until(lambda: showing(h, lambda o: o.name.startswith("Share all contents of the screen")),
                             "the whole screen's entry", timeout=30)
        h.screenshot("2-share-menu")
        h.click(entry.role, entry.name)
        # With the screens offered one by one, the screen's tile.
        tile = h.wait_until(lambda: showing(h, lambda o: o.role == "push button" and o.name.startswith("Share Screen")),
                            "the screen's tile", timeout=30)
        h.screenshot("2b-screens")
        h.click(tile.role, tile.name)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            notice = showing(h, lambda o: o.role == "push button" and o.name == "Start sharing")
            if notice:
                h.click(notice.role, notice.name)
                break
            time.sleep(0.25)
        shared = h.wait_until(lambda: [u for u in screen_upstreams(h) if u.get("decodedFrames", 0) > 0] or None,
                              "the screen upstream decoded on the platform", timeout=90)
        h.log("screen upstreams: %s" % shared)
        assert shared[0].get("width", 0) > 0 and shared[0].get("height", 0) > 0, shared
        h.screenshot("3-sharing")

    with h.step("Stop in the menu's footer ends the share"):
        if not showing(h, lambda o: o.role == "push button" and o.name == "Stop"):
            button = content_button(h)
            h.click(button.role, button.name)
        h.click("push button", "Stop")
        h.wait_until(lambda: "checked" not in content_button(h).states, "the content button unchecked", timeout=30)
        before = sum(u.get("decodedFrames", 0) for u in screen_upstreams(h))
        time.sleep(2)
        after = sum(u.get("decodedFrames", 0) for u in screen_upstreams(h))
        h.log("screen frames decoded %d, 2 s after the stop %d" % (before, after))
        assert after - before <= 2, "the screen still reaches the platform: %d frames in 2 s" % (after - before)
        e2e_steps.leave_and_close(h)
