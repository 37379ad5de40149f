"""Sharing the screen from the stage's content button: the media share menu
opens below the button, the whole screen is chosen (a sensitive-information
notice, where one shows, answered with "Start sharing"), the platform decodes
the screen upstream and the own share's tile then shows no loading spinner;
Stop in the menu's footer ends the share. The names walk over the stage, its
header and the status row finds nothing unnamed."""

import corvane_e2e
import e2e_steps

ROOM = "Studio"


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
        shared = e2e_steps.share_whole_screen(h, "2-share-menu", "2b-screens")
        assert shared[0].get("width", 0) > 0 and shared[0].get("height", 0) > 0, shared
        h.screenshot("3-sharing")

    with h.step("the own share's tile shows the screen, no loading spinner, while the share is live"):
        e2e_steps.own_share_without_spinner(h, "4-own-share-tile")

    with h.step("Stop in the menu's footer ends the share"):
        e2e_steps.stop_screen_share(h)
        e2e_steps.leave_and_close(h)
