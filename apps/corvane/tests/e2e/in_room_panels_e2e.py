"""The in-room panels on the real client, in the stage's side panel opened
from the header's secondary menu. In "Team room" the user opens "Group chat"
and sends a message with a line break
inside and blanks around it: the platform records the trimmed text from the
user, the message comes back into the panel and the field is empty. A
participant's message shows; markup in one shows literally; a refused send
keeps the text. A draft in the field is still there after switching to the
toolbox and back; the side panel's grip dragged 120 pixels to the left by
XTest widens the panel by as much and stores the width in the settings file's
"ContentPanelWidth". "Participant list" lists the room's people, and one who joins gets
a row. Pictures of the chat with two senders, the kept draft, the widened
panel and the list, with the accessible-name walk."""

import time

import corvane_e2e
import e2e_steps

ROOM = "team"
FIELD = ("text", "Write message to group")
SEND = ("push button", "Send message")
PANEL = ("panel", "Panel, Group chat")
# The side panel's width before any is stored, and how far the test drags its grip.
DEFAULT_PANEL_WIDTH = 408
DRAG = 120


def names_walk(h, view):
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def shown(h, condition, what, timeout=corvane_e2e.DEFAULT_TIMEOUT):
    """The first showing object whose name meets |condition|."""
    return h.wait_until(lambda: next((o for o in h.accessible_objects()
                                      if o.name and condition(o.name) and "showing" in o.states), None), what, timeout)


def field_text(h):
    # (The editor keeps Shift+Enter's break as a line separator; its text, and what is sent, has a line feed.)
    text = h.find(*FIELD).text().replace("\u2028", "\n")
    field_text.last = text
    return text


field_text.last = None


def focus_field(h):
    """Clicks into the chat's field and waits until it has the keyboard focus."""
    h.click(*FIELD)
    h.wait_until(lambda: "focused" in h.find(*FIELD).states, "the keyboard focus in the chat's field")


def expect_field(h, text, what, timeout=corvane_e2e.DEFAULT_TIMEOUT):
    """Waits for the field to hold |text|; a failure says what it held."""
    try:
        h.wait_until(lambda: field_text(h) == text, what + " in the field", timeout)
    except corvane_e2e.StepFailed as failure:
        raise corvane_e2e.StepFailed("%s; the field holds %r" % (failure, field_text.last)) from None


def stored_panel_width(h):
    """The side panel's width in the client's settings file, or None while it holds none."""
    path = e2e_steps.settings_file(h)
    value = None
    if path is not None:
        with open(path, encoding="utf-8") as file:
            value = next((line.split("=", 1)[1].strip() for line in file.read().splitlines()
                          if line.startswith("ContentPanelWidth=")), None)
    stored_panel_width.last = value
    return float(value) if value is not None else None


stored_panel_width.last = None


def chats(h):
    return [chat for chat in h.records()["chats"] if chat.get("user") == "user-ada"]


with corvane_e2e.Harness() as h:
    h.start(arguments=["--skipquicksetup"])

    with h.step("signed in and on the stage of the team room"):
        e2e_steps.sign_in(h)
        h.click("push button", "Join: Team room")
        e2e_steps.enter_stage(h)
        # The stage takes the focus once it is made: only then may the chat have it.
        for name in ("Ben Okafor", "Cho Min"):
            # (A tile may show twice while the grid rearranges.)
            h.wait_until(lambda name=name: h.find_all("image", name), "the tile of " + name)
        h.find("push button", "Leave room")

    with h.step("a message with a line break inside and blanks around it is sent trimmed"):
        e2e_steps.toggle_panel(h, "Group chat")
        focus_field(h)
        h.type_text("  Hello")
        h.press("shift+Return")
        h.type_text("team  ")
        expect_field(h, "  Hello\nteam  ", "the typed text")
        h.press("Return")
        h.wait_until(lambda: [c["text"] for c in chats(h)] == ["Hello\nteam"], "the trimmed message in the records")
        shown(h, lambda name: "Hello" in name and "team" in name, "the message row in the panel")
        expect_field(h, "", "nothing")

    with h.step("a participant's messages show, markup as its characters"):
        h.platform("chat", room=ROOM, participant="p-ben", text="Morning, Ada! Review at ten?")
        shown(h, lambda name: "Morning, Ada! Review at ten?" in name, "Ben's message")
        h.platform("chat", room=ROOM, participant="p-ben", text="<img src=http://127.0.0.1:1/>")
        shown(h, lambda name: "<img src=http://127.0.0.1:1/>" in name, "the markup shown literally")

    with h.step("a refused send keeps the text in the field"):
        h.platform("failNext", method="/clientService.clientService/ChatSend", grpcCode=7)
        focus_field(h)
        h.type_text("Keep this")
        h.press("Return")
        h.wait_until(lambda: any(r["message"] == "exception on sendChat" for r in h.client_records()),
                     "the client's record of the refused send")
        expect_field(h, "Keep this", "the text kept after the failure", timeout=10)
        # Another try goes through.
        h.press("Return")
        h.wait_until(lambda: [c["text"] for c in chats(h)][-1:] == ["Keep this"], "the second try in the records")
        expect_field(h, "", "nothing after the second try")
        h.screenshot("1-chat")
        names_walk(h, "the chat")

    with h.step("a draft in the chat's field is still there after the toolbox and back"):
        focus_field(h)
        h.type_text("Draft for later")
        expect_field(h, "Draft for later", "the draft")
        e2e_steps.toggle_panel(h, "Toolbox")
        h.wait_until(lambda: not h.find_all(*FIELD), "the chat's field hidden behind the toolbox")
        e2e_steps.toggle_panel(h, "Group chat")
        expect_field(h, "Draft for later", "the draft after the toolbox")
        h.screenshot("2-draft-kept")

    with h.step("dragging the side panel's grip to the left widens it and stores the width"):
        panel = h.find(*PANEL)
        x, y, width, height = panel.extents
        assert width == DEFAULT_PANEL_WIDTH, "the panel %d pixels wide before any drag" % width
        assert stored_panel_width(h) is None, "a panel width stored before any drag: %r" % stored_panel_width(h)
        # The grip straddles the panel's left edge (pressed well above the middle, where the closing flap shows).
        grip_y = y + height // 4
        h.move_pointer(x, grip_y)
        h._xdotool("mousedown", "1")
        for step in range(1, 7):
            h.move_pointer(x - step * DRAG // 6, grip_y)
            time.sleep(0.05)
        h._xdotool("mouseup", "1")
        try:
            h.wait_until(lambda: stored_panel_width(h) == DEFAULT_PANEL_WIDTH + DRAG or None,
                         "the width %d in the settings file" % (DEFAULT_PANEL_WIDTH + DRAG), timeout=30)
        except corvane_e2e.StepFailed as failure:
            raise corvane_e2e.StepFailed("%s; it holds %r" % (failure, stored_panel_width.last)) from None
        wanted = (x - DRAG, y, width + DRAG, height)
        h.wait_until(lambda: tuple(h.find(*PANEL).extents) == wanted or None,
                     "the panel at %s (it was at %s)" % (wanted, (x, y, width, height)))
        expect_field(h, "Draft for later", "the draft after the resize")
        h.screenshot("3-panel-widened")
        names_walk(h, "the widened chat")

    with h.step("the participants, and a row for one who joins"):
        e2e_steps.toggle_panel(h, "Participant list")
        for name in ("Ada Lindqvist", "Ben Okafor", "Cho Min"):
            shown(h, lambda text, name=name: text == name, "the row of " + name)
        h.platform("join", room=ROOM, participant="p-dev")
        shown(h, lambda text: text == "Devi Rao", "the row of the participant who joined")
        h.screenshot("4-participants")
        names_walk(h, "the participant list")

    with h.step("out of the room, the window closes"):
        e2e_steps.leave_and_close(h)
