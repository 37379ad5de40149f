"""The message cards and the device selects on the real client. At quick setup
a second null sink appears in the speaker select's menu, and choosing it moves
the check there with the menu still open. On the stage of a room the account
moderates, the platform raising two participants' hands brings the raised-hands
card and lowering both takes it away; two users in the waiting room bring "2
participants are waiting to join.", which a click puts away. Pictures of each
card and of the select, each with the accessible-name walk."""

import corvane_e2e
import e2e_steps

ROOM = "Team room"
ROOM_ID = "team"
AUDIO_SELECT = "Microphone and speaker, Context menu"
SECOND = "Second"
HANDS = "A participant has raised their hand"
WAITING = "2 participants are waiting to join."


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


with corvane_e2e.Harness() as h:
    h.start()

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
        # The click asks for the waiting-room control's panel and puts the card away for these users.
        h.click("push button", card.name)
        h.wait_until(lambda: not showing(h, lambda n: n.startswith(WAITING)), "the waiting-room card gone", timeout=30)

    with h.step("out of the room, the client ends"):
        h.terminate_client()
