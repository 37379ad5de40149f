"""The demo's scenario (demo.json) on the real client, as a user walks it: the
home view lists the meeting under way and the one starting soon; in "Daily
standup", which the account moderates, the participant list shows the raised
hand (the moderator's "Lower hand" under the pointer), the microphone and the
camera that were taken away, and the room's chat history; the sidebar's room
list counts everybody in the room, the user included; in the meeting "All
hands" the waiting room lists the user waiting there. A picture and the
accessible-name walk at each step."""

import corvane_e2e
import e2e_steps

STANDUP = ["张伟 (Zhang Wei)", "Maximiliane Theodora Annabelle von Hohenzollern-Sigmaringenn", "Noor Haddad",
           "Inès Moreau", "Rui Alves", "Kofi Mensah", "Ada Lindqvist"]
HISTORY = "Good morning! Yesterday's build is green again."


def shown(h, condition, what, roles=None, timeout=corvane_e2e.DEFAULT_TIMEOUT):
    """The showing objects whose names meet |condition| (of one of |roles|), once there is one."""
    return h.wait_until(lambda: [o for o in h.accessible_objects()
                                 if o.name and condition(o.name) and "showing" in o.states
                                 and (roles is None or o.role in roles)] or None, what, timeout)


def hover(h, item):
    x, y, width, height = item.extents
    h._xdotool("mousemove", "--sync", x + width // 2, y + height // 2)


with corvane_e2e.Harness() as h:
    h.start(arguments=["--skipquicksetup"])

    with h.step("signed in, home lists the meeting under way and the one starting soon"):
        e2e_steps.sign_in(h)
        h.find("push button", "Join: Customer call", timeout=60)
        h.find("push button", "Join: All hands", timeout=60)
        h.screenshot("1-home-meetings")
        e2e_steps.names_walk(h, "home")
        e2e_steps.open_department(h, "Engineering")
        h.find("push button", "Join: Daily standup")

    with h.step("on the stage of Daily standup, the participant list shows everybody"):
        h.click("push button", "Join: Daily standup")
        e2e_steps.enter_stage(h)
        e2e_steps.toggle_panel(h, "Participant list")
        for name in STANDUP:
            shown(h, lambda text, name=name: text == name, "the row of " + name)

    with h.step("the raised hand's row offers the moderator's Lower hand under the pointer"):
        raised = STANDUP[1]
        row = max(shown(h, lambda text: text == raised, "the raised hand's row"), key=lambda o: o.extents[0])
        h.wait_until(lambda: hover(h, row) or h.find_all("push button", "Lower hand"), "the row's Lower hand button")
        h.screenshot("2-participants-hand")
        e2e_steps.names_walk(h, "the participant list")
        # Away from the rows, each shows its indicators again.
        h.move_pointer(5, 5)
        h.screenshot("3-participants-indicators")

    with h.step("the sidebar's room list counts everybody in the room, the user too"):
        e2e_steps.toggle_panel(h, "Room list")
        # The directory is polled every 10 s.
        shown(h, lambda text: "Daily standup" in text and text.endswith(": %d" % len(STANDUP)),
              "Daily standup counting %d" % len(STANDUP), timeout=60)
        h.screenshot("4-room-list")
        e2e_steps.names_walk(h, "the room list in the room")

    with h.step("the group chat holds the room's history"):
        e2e_steps.toggle_panel(h, "Group chat")
        shown(h, lambda text: HISTORY in text, "the first message of the history")
        shown(h, lambda text: "hand is up" in text, "the second message of the history")
        h.screenshot("5-chat-history")
        e2e_steps.names_walk(h, "the chat history")

    with h.step("out of the room, into All hands, where a user waits"):
        e2e_steps.leave_room(h)
        mark = h.record_count()
        h.click("push button", "Join: All hands")
        e2e_steps.enter_stage(h, after=mark)
        e2e_steps.toggle_panel(h, "Participant list")
        tab = h.wait_until(lambda: e2e_steps.panel_tab_item(h, "Room sidebar menu", "Waiting room"),
                           "the Waiting room tab")
        h.click_on(tab)
        shown(h, lambda text: "Jordan Lee" in text, "the waiting user", timeout=60)
        h.screenshot("6-waiting-room")
        e2e_steps.names_walk(h, "the meeting with a waiting user")

    with h.step("out of the room, the window closes"):
        e2e_steps.leave_and_close(h)
