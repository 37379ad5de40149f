"""The message cards and the device selects on the real client. A camera
plugged in while the client runs brings a notice naming it. At quick setup a
second null sink appears in the speaker select's menu, and choosing it moves
the check there with the menu still open; with the microphone source unloaded,
only sinks' monitors are left, and the select offers no microphone at all: no
"Same as system" entry for a monitor, no monitor, the speakers alone. On the stage of a room the account moderates, the
platform raising two participants' hands brings the raised-hands card and
lowering both takes it away; two users in the waiting room bring "2
participants are waiting to join.", whose click opens the waiting-room
control with both users in the stage's side panel and puts the card away; with every
speaker gone the no-speaker card shows, and its "Close" takes it away.
Pictures of each card and of the select, each with the accessible-name walk."""

import corvane_e2e
import e2e_steps

ROOM = "Team room"
ROOM_ID = "team"
AUDIO_SELECT = "Microphone and speaker, Context menu"
SECOND = "Second"
HANDS = "A participant has raised their hand"
WAITING = "2 participants are waiting to join."
NO_SPEAKERS = "There are no speakers connected"
CAMERA_CONNECTED = "Camera connected"
TEST_CAMERA = "Test camera (handler)"
# Plugged in 6 s after the main window's start has ended, past the 5 s from the
# first devices in which the client keeps quiet about cameras.
CAMERA = {"CORVANE_TEST_CAMERA": "handler", "CORVANE_TEST_CAMERA_AFTER_MS": "6000"}
MICROPHONE_SOURCE = "microphone.in"
# The side panel's waiting-room control, a titled panel.
WAITING_PANEL = "Panel, Waiting room"
# The waiting-room control's rows, not notices of the same names.
ROWS = ("check box", "push button", "list item", "label", "static")


def names_walk(h, view):
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def showing(h, condition):
    """The showing cards (push buttons) whose names meet |condition|; the screen reader's
    announcement of a card is a notification of the same text and stays in the tree."""
    return [o for o in h.accessible_objects()
            if o.role == "push button" and o.name and condition(o.name) and "showing" in o.states]


def shown(h, condition, what, timeout=corvane_e2e.DEFAULT_TIMEOUT):
    return h.wait_until(lambda: next(iter(showing(h, condition)), None), what, timeout)


def inside(item, card):
    """Whether |item|'s centre lies within |card|'s extents (False for objects that went)."""
    try:
        x, y, width, height = item.extents
        left, top, card_width, card_height = card.extents
    except corvane_e2e.Gone:
        return False
    cx, cy = x + width // 2, y + height // 2
    return left <= cx < left + card_width and top <= cy < top + card_height


def within_card(h, card_name, role, condition):
    """The showing (card, object) pair: the card named |card_name| and an object of |role| (any role for None)
    inside it whose name meets |condition|; None while there is none."""
    objects = [o for o in h.accessible_objects() if "showing" in o.states]
    # A card that takes clicks is a push button, any other a label.
    for card in (o for o in objects if o.role in ("push button", "label") and o.name == card_name):
        for item in objects:
            if item is not card and (role is None or item.role == role) and item.name and condition(item.name) \
                    and inside(item, card):
                return card, item
    return None


def showing_names(h, condition):
    return [o.name for o in h.accessible_objects() if o.name and condition(o.name) and "showing" in o.states]


with corvane_e2e.Harness() as h:
    h.start(environment=CAMERA)

    with h.step("a camera plugged in while the client runs brings a notice naming it"):
        # The queue's card: the notice's title, with the camera's name as its text (plain text).
        card, label = h.wait_until(lambda: within_card(h, CAMERA_CONNECTED, None, lambda n: n == TEST_CAMERA),
                                   "the camera notice naming %s" % TEST_CAMERA, timeout=90)
        h.log("card: %s; text: %s" % (card.describe(), label.describe()))
        h.screenshot("1-camera-connected")
        names_walk(h, "the camera notice")

    with h.step("signed in, at the room's quick setup"):
        e2e_steps.to_quick_setup(h, ROOM)
        h.find("push button", "Join room")

    with h.step("a second null sink in the speaker select's menu takes the check, the menu stays open"):
        h.pactl("load-module", "module-null-sink", "sink_name=second", "sink_properties=device.description=Second")
        h.click("push button", AUDIO_SELECT)
        h.click("check box", "Select a speaker")
        h.find("push button", SECOND, timeout=30)
        h.click("push button", SECOND)
        h.wait_until(lambda: "checked" in h.find("push button", SECOND).states, "the second sink checked")
        assert "showing" in h.find("push button", SECOND).states, "the menu closed on the choice"
        h.screenshot("2-speaker-select")
        names_walk(h, "the speaker select's menu")
        h.press("Escape")
        h.wait_gone("push button", SECOND)

    with h.step("without the microphone source the select offers no microphone, neither a monitor nor an entry for one"):
        h.click("push button", AUDIO_SELECT)
        h.click("check box", "Select a microphone")
        h.wait_until(lambda: showing_names(h, lambda n: MICROPHONE_SOURCE in n), "the microphone source's entry",
                     timeout=30)
        h.pactl("unload-module", "module-pipe-source")
        h.wait_until(lambda: not showing_names(h, lambda n: MICROPHONE_SOURCE in n), "the source's entry gone",
                     timeout=30)
        # A sink's monitor records what is played: it never stands for the microphone, so the system's
        # default entry goes with the last source and the menu offers the speakers alone.
        h.wait_until(lambda: showing_names(h, lambda n: n == "Select a speaker"), "the speakers alone", timeout=30)
        assert not showing_names(h, lambda n: n == "Select a microphone"), "a microphone list is still offered"
        monitors = showing_names(h, lambda n: "monitor" in n.lower())
        assert not monitors, "a monitor offered as a microphone: %s" % monitors
        h.screenshot("2-microphone-select")
        names_walk(h, "the microphone select's menu")
        h.press("Escape")
        h.wait_until(lambda: not showing_names(h, lambda n: n == "Same as system" or n.startswith("Same as system, ")),
                     "the menu closed", timeout=30)

    with h.step("onto the stage"):
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        h.find("push button", "Leave room")

    with h.step("two raised hands bring their card, lowering both takes it away"):
        for participant in ("p-ben", "p-cho"):
            h.platform("hand", room=ROOM_ID, participant=participant, raised=True)
        card = shown(h, lambda n: n.startswith(HANDS), "the raised-hands card", timeout=60)
        h.log("card: %s" % card.describe())
        h.screenshot("3-hands")
        names_walk(h, "the raised-hands card")
        for participant in ("p-ben", "p-cho"):
            h.platform("hand", room=ROOM_ID, participant=participant, raised=False)
        h.wait_until(lambda: not showing(h, lambda n: n.startswith(HANDS)), "the raised-hands card gone", timeout=30)

    with h.step("two waiting users bring their card; a click on it takes it away"):
        h.platform("waiting", room=ROOM_ID, user="w-eva", name="Eva Lind")
        h.platform("waiting", room=ROOM_ID, user="w-fay", name="Fay Moss")
        card = shown(h, lambda n: n.startswith(WAITING), "the waiting-room card", timeout=60)
        h.log("card: %s" % card.describe())
        h.screenshot("4-waiting")
        names_walk(h, "the waiting-room card")
        # The click opens the waiting-room control in the side panel and puts the card away for these users.
        assert not showing_names(h, lambda n: n == WAITING_PANEL), "the waiting-room control before the click"
        h.click("push button", card.name)
        h.wait_until(lambda: not showing(h, lambda n: n.startswith(WAITING)), "the waiting-room card gone", timeout=30)
        e2e_steps.named(h, WAITING_PANEL, "the waiting-room control")
        e2e_steps.panel_tab_checked(h, "Room sidebar menu", "Waiting room")
        for name in ("Eva Lind", "Fay Moss"):
            h.wait_until(lambda name=name: [o for o in h.accessible_objects() if o.role in ROWS and o.name
                                            and o.name.startswith(name) and "showing" in o.states] or None,
                         "the waiting row of " + name, timeout=30)
        # Its Admit selected (left out of the accessible tree while disabled) comes with a selection.
        h.click("check box", "Select all")
        h.wait_until(lambda: "enabled" in e2e_steps.named(h, "Admit selected", "Admit selected").states,
                     "the waiting-room control's Admit selected enabled")
        h.screenshot("4-waiting-room-control")
        names_walk(h, "the waiting-room control")

    with h.step("with every speaker gone the no-speaker card shows; its Close takes it away"):
        h.pactl("unload-module", "module-null-sink")
        card, close = h.wait_until(lambda: within_card(h, NO_SPEAKERS, "push button", lambda n: n == "Close"),
                                   "the no-speaker card with its Close button", timeout=60)
        h.log("card: %s; button: %s" % (card.describe(), close.describe()))
        h.screenshot("5-no-speakers")
        names_walk(h, "the no-speaker card")
        h.click_on(close)
        h.wait_until(lambda: not showing_names(h, lambda n: n == NO_SPEAKERS), "the no-speaker card gone", timeout=30)

    with h.step("out of the room, the client ends"):
        h.terminate_client()
