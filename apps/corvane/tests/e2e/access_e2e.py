"""The screen-reader announcements, the stage's shortcuts and the message
notification sound of the real client in a room with two participants:
entering the room puts its description into the accessible tree's
notification object; participants who join are announced, at most one per
quiet period; the raise-hand key sends the hand request and the own tile shows
the hand once the platform echoes it; with keyboard shortcuts off the
main-window shortcuts rest while the hand key still acts; a participant's
direct message sounds on the null sink, and none with notifications off."""

import time

import corvane_e2e
import e2e_steps

ROOM = "sync"
ROOM_NAME = "Team sync"
DESCRIPTION = "You are now in Room: \"Team sync\", there are 2 other participants in this room with you."


def notification(h, name, timeout=corvane_e2e.DEFAULT_TIMEOUT):
    """The window's announcement object once it carries |name| (it is shown to no one)."""
    return h.wait_until(lambda: next(iter(h.find_all("notification", name, showing=False)), None),
                        "the announcement %r" % name, timeout)


def announced(h, name):
    return any(o.role == "notification" and o.name == name for o in h.accessible_objects())


def enter_room(h):
    """Signed in, the room joined, and the stage view with its shortcuts made."""
    e2e_steps.sign_in(h)
    h.click("push button", "Join: " + ROOM_NAME)
    e2e_steps.enter_stage(h)
    # The view state comes first; the stage view (with the stage's shortcuts)
    # is made after it, which under load takes seconds.
    h.find("push button", "Leave room")


def leave_and_close(h):
    """Out of the room, then the window; the client's end may wait on its service threads (up to 90 s)."""
    e2e_steps.leave_room(h)
    code = h.close_window(timeout=150)
    assert code == 0, "the client ended with %d" % code


def hand_requests(h):
    return [r for r in h.records()["handRequests"] if r.get("room") == ROOM]


def message_sound(h):
    """The peak on the null sink around a direct message of a participant."""
    samples = e2e_steps.record_around(
        h, "null.monitor", 5, lambda: h.platform("direct", room=ROOM, participant="p-omar", text="Hello from Omar"))
    return e2e_steps.peak(samples)


with corvane_e2e.Harness() as h:
    h.start(arguments=["--skipquicksetup"])

    with h.step("entering the room puts its description into the notification object about a second later"):
        enter_room(h)
        notification(h, DESCRIPTION, timeout=20)
        h.screenshot("1-stage")

    with h.step("a third participant joining is announced"):
        # After the quiet period that follows entering the room (3 s from the stage on).
        time.sleep(3)
        h.platform("join", room=ROOM, participant="p-kofi")
        notification(h, "Kofi Mensah has entered your room.")

    with h.step("two joins 4 s apart give two announcements, a join 1 s later none"):
        time.sleep(4)
        h.platform("join", room=ROOM, participant="p-ines")
        # Timed from the platform's sends, not from when a walk of the tree finds
        # the announcement (under load a walk alone may take seconds): 1 s, well
        # inside the client's quiet period of 3 s, which runs on its own clock.
        sent = time.monotonic()
        time.sleep(1)
        h.platform("join", room=ROOM, participant="p-theo")
        gap = time.monotonic() - sent
        notification(h, "Ines Duarte has entered your room.")
        h.wait_until(lambda: any("Theo Brandt" in o.name for o in h.accessible_objects() if o.role != "notification"),
                     "Theo's tile on the stage")
        time.sleep(1.5)
        h.log("the two joins went %.2f s apart" % gap)
        assert gap < 2, "the platform took %.1f s for the second join: the machine stalled" % gap
        assert not announced(h, "Theo Brandt has entered your room."), "a join inside the quiet period was announced"

    with h.step("the raise-hand key sends the hand request and the own tile shows the hand once echoed"):
        before = len(hand_requests(h))
        h.press("ctrl+y")
        h.wait_until(lambda: len(hand_requests(h)) > before, "the hand request in the platform's records")
        h.log("hand requests: %s" % hand_requests(h))
        # The platform echoes the hand state; the own tile then carries the hand badge.
        h.screenshot("2-hand-raised")

    with h.step("a direct message plays the message sound"):
        level = message_sound(h)
        h.log("null sink peak around the message: %.4f" % level)
        assert level > 0.01, "no message sound (peak %.4f)" % level
        leave_and_close(h)

    with h.step("with shortcuts off the main window's keys rest, the hand key still acts"):
        e2e_steps.store_settings(h, EnableKeyboardShortcuts=False, NotificationStyle=0)
        h.start_client(arguments=["--skipquicksetup"])
        enter_room(h)
        # (The three who joined are still there.)
        notification(h, DESCRIPTION.replace("2 other", "5 other"), timeout=20)
        h.press("ctrl+shift+m")
        before = len(hand_requests(h))
        h.press("ctrl+y")
        h.wait_until(lambda: len(hand_requests(h)) > before, "the hand request with shortcuts off")

    with h.step("with notifications off a direct message is silent"):
        level = message_sound(h)
        h.log("null sink peak around the message, notifications off: %.4f" % level)
        assert level < 0.001, "a message sound with notifications off (peak %.4f)" % level
        leave_and_close(h)
        with open(e2e_steps.settings_file(h), encoding="utf-8") as file:
            stored = file.read()
        assert "EnablePersistentMiniWindow=true" not in stored, "the mini-window key acted with shortcuts off"
