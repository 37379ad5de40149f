"""The room's waiting room, welcome note, toolbox and direct messages on the
real client's side panel (opened from the header's secondary menu), in "Team room", whose waiting room is
on and which the account moderates. Two users the platform puts in the waiting
room are admitted with "Select all" and "Admit selected": the platform's
records hold the move with both ids, and both show as participants. The
welcome note typed and saved on its page comes back from the platform and
shows on the page again. The toolbox lists the scenario's two cards, and the
platform's removeTool of both brings its empty state. A direct message from a
participant whose name holds markup shows the name literally. A picture and
the accessible-name walk at each step."""

import corvane_e2e
import e2e_steps

ROOM = "team"
NOTE = "Back in five minutes"


def shown(h, condition, what, timeout=corvane_e2e.DEFAULT_TIMEOUT, roles=None):
    """The first showing object whose name meets |condition| (of one of |roles| when given)."""
    return h.wait_until(lambda: next((o for o in h.accessible_objects()
                                      if o.name and condition(o.name) and "showing" in o.states
                                      and (roles is None or o.role in roles)), None), what, timeout)


# The panels' rows, not the stage's tiles (images) or notices of the same names.
ROWS = ("check box", "push button", "list item", "label", "static")


def click_at(h, item):
    """Clicks at the centre of |item| (one of several of a name)."""
    x, y, width, height = item.extents
    h._xdotool("mousemove", "--sync", x + width // 2, y + height // 2)
    h._xdotool("click", "1")


def click_tab(h, name):
    """Clicks the current-room panel's tab |name| (its tab header is a list of check boxes)."""
    tab = h.wait_until(lambda: next((o for o in h.accessible_objects() if o.role == "check box" and o.name == name
                                     and "/list[" in o.path and "showing" in o.states and o.extents[2] > 0), None),
                       "the tab " + name)
    click_at(h, tab)


def click_named(h, name, what):
    """Clicks the one showing object called |name|, whatever its role."""
    item = e2e_steps.named(h, name, what)
    return h.click(item.role, item.name)


with corvane_e2e.Harness() as h:
    h.start(arguments=["--skipquicksetup"])

    with h.step("signed in and on the stage of the team room"):
        e2e_steps.sign_in(h)
        h.click("push button", "Join: Team room")
        e2e_steps.enter_stage(h)
        h.find("push button", "Leave room")

    with h.step("two waiting users are admitted together"):
        h.platform("waiting", room=ROOM, user="guest-1", name="Gina Waits")
        h.platform("waiting", room=ROOM, user="guest-2", name="Hal Waits")
        e2e_steps.toggle_panel(h, "Participant list")
        e2e_steps.named(h, "Room sidebar menu", "the panel's tab header")
        click_tab(h, "Waiting room")
        for name in ("Gina Waits", "Hal Waits"):
            shown(h, lambda text, name=name: text.startswith(name), "the waiting row of " + name, roles=ROWS)
        h.screenshot("1-waiting")
        e2e_steps.names_walk(h, "the waiting room")
        click_named(h, "Select all", "Select all")
        h.wait_until(lambda: "enabled" in e2e_steps.named(h, "Admit selected", "Admit selected").states,
                     "Admit selected enabled")
        click_named(h, "Admit selected", "Admit selected")
        h.wait_until(lambda: any(sorted(m.get("users", [])) == ["guest-1", "guest-2"] and m.get("accepted")
                                 for m in h.records()["moveRequests"]), "the move of both in the records")
        # Both rows go: the list is empty.
        shown(h, lambda text: text == "Waiting room enabled", "the waiting room's empty state")

    with h.step("the admitted users are participants"):
        click_tab(h, "Room")
        for name in ("Gina Waits", "Hal Waits"):
            shown(h, lambda text, name=name: text.startswith(name), "the participant row of " + name, roles=ROWS)
        h.screenshot("2-admitted")
        e2e_steps.names_walk(h, "the participant list")

    with h.step("the welcome note saved comes back from the platform"):
        click_tab(h, "Waiting room")
        click_named(h, "Waiting room options", "the waiting room's options")
        click_named(h, "Edit welcome note", "Edit welcome note")
        field = h.find("text", "Write welcome note")
        h.click(field.role, field.name)
        h.wait_until(lambda: "focused" in h.find("text", "Write welcome note").states, "the focus in the note")
        h.type_text(NOTE)
        shown(h, lambda text: text == NOTE, "the note in the preview")
        h.screenshot("3-welcome-note")
        e2e_steps.names_walk(h, "the welcome-note page")
        h.click("push button", "Save")
        h.wait_until(lambda: any(r.get("welcomeNote") == NOTE and r.get("accepted")
                                 for r in h.records()["optionRequests"]), "the note in the records")
        h.click("push button", "Go back")
        click_named(h, "Waiting room options", "the waiting room's options")
        click_named(h, "Edit welcome note", "Edit welcome note")
        h.wait_until(lambda: h.find("text", "Write welcome note").text() == NOTE,
                     "the room's note in the field after coming back")

    with h.step("the toolbox lists the room's cards, and its empty state once they go"):
        e2e_steps.toggle_panel(h, "Toolbox")
        for title in ("Whiteboard", "Poll / Vote"):
            shown(h, lambda text, title=title: text.startswith(title), "the card " + title)
        h.screenshot("4-toolbox")
        e2e_steps.names_walk(h, "the toolbox")
        h.platform("removeTool", room=ROOM, id="board")
        h.platform("removeTool", room=ROOM, id="poll")
        shown(h, lambda text: text == "Nothing has been shared yet", "the toolbox's empty state", timeout=30)
        h.screenshot("5-toolbox-empty")

    with h.step("a direct message shows its sender's name literally"):
        e2e_steps.toggle_panel(h, "Toolbox")
        h.platform("direct", room=ROOM, participant="p-eve", text="Can you admit my guest?")
        shown(h, lambda text: "<b>Eve</b> Stone" in text, "the sender's name as its characters")
        shown(h, lambda text: "Can you admit my guest?" in text, "the message")
        h.screenshot("6-direct-message")
        e2e_steps.names_walk(h, "the direct message")

    with h.step("out of the room, the window closes"):
        e2e_steps.leave_and_close(h)
