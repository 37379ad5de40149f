"""The real client's way into a room through a link: signed in and at home, the
desktop opens a join link of the platform (a later start of the client with
--url hands it to the running one); the room asks for its passcode, four wrong
ones make the client count down before the next try, the right one reaches the
stage; the platform closes the room and the client shows the room error view.
A picture of every view, and the accessible-name walk on each."""

import re

import corvane_e2e
import e2e_steps
from e2e_steps import open_department

ROOM = "design"
ROOM_NAME = "Design review"
WRONG_PASSCODES = ["1111", "2222", "3333", "4444"]
RIGHT_PASSCODE = "4711"
PASSCODE_FIELD = ("password text", "Enter room passcode")
JOIN = ("push button", "Join room")


def names_walk(h, view):
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def shown(h, condition, what, timeout=corvane_e2e.DEFAULT_TIMEOUT):
    """The first showing object whose name meets |condition|."""
    return h.wait_until(lambda: next((o for o in h.accessible_objects()
                                      if condition(o.name) and "showing" in o.states), None), what, timeout)


def join_enabled(h):
    """The library's buttons leave the accessible tree while disabled."""
    return bool(h.find_all(*JOIN))


def passcode_wrong(h):
    shown(h, lambda name: name == "Incorrect passcode. Please try again.", "the wrong-passcode message")


def current_view(h):
    views = [r.get("new") for r in h.client_records() if r["message"] == "viewState changed"]
    return views[-1] if views else None


def refused(h, number):
    """Waits until the client has taken the platform's refusal of wrong passcode |number| and shows the passcode
    view again with the keyboard's focus in its field, as a user waits to see it before typing on: the refusal's
    record comes before the view has come back from the connecting view, and keys typed in between are lost."""
    h.wait_until(lambda: len([r for r in h.client_records() if r["message"] == "ClientService setting error code"
                              and r.get("errorCode") == "RoomPasscodeInvalid"]) >= number,
                 "the client's record of wrong passcode %d" % number)
    h.wait_until(lambda: current_view(h) == "RoomPasscode"
                 and any("focused" in field.states for field in h.find_all(*PASSCODE_FIELD)),
                 "the passcode view back after wrong passcode %d, its field focused" % number)


def joins(h):
    return [join for join in h.records()["joins"] if join.get("room") == ROOM]


with corvane_e2e.Harness() as h:
    # Without quick setup: the link's join goes from the passcode to the stage.
    h.start(arguments=["--skipquicksetup"])

    with h.step("signed in, the client is at home"):
        h.wait_for_view("Login")
        entry = shown(h, lambda name: name == "Sign in with Corvane account", "the sign-in option")
        h.click(entry.role, entry.name)
        h.click("push button", "Sign in")
        h.wait_for_view("Home")
        open_department(h, "Engineering")
        h.find("push button", "Join: " + ROOM_NAME)

    with h.step("the platform's join link, opened by the desktop, asks for the room's passcode"):
        link = h.platform("joinLink", room=ROOM)["link"]
        assert link.startswith("corvane://127.0.0.1:"), link
        code = h.open_link(link)
        assert code == 0, "the start that opened the link ended with %d" % code
        with open(h.folder + "/link-start-1.log", encoding="utf-8", errors="replace") as file:
            log = file.read()
        assert "handed launch url to the running client" in log, "the later start did not hand over the link"
        token = re.search(r"token=([^&\s]+)", link).group(1)
        assert token not in log, "the later start logged the link's token"
        h.wait_for_view("RoomPasscode")
        h.find(*PASSCODE_FIELD)
        assert not join_enabled(h), "the join button is enabled with an empty field"
        h.screenshot("1-passcode")
        names_walk(h, "passcode")

    with h.step("three wrong passcodes are refused at once, and each can be followed by the next"):
        h.click(*PASSCODE_FIELD)
        for number, passcode in enumerate(WRONG_PASSCODES[:3], start=1):
            # The field keeps the focus: the keyboard alone, as a user retypes.
            h.type_text(passcode)
            h.press("Return")
            refused(h, number)
        passcode_wrong(h)
        assert not join_enabled(h), "the join button is enabled with an empty field"
        h.screenshot("2-wrong-passcode")
        names_walk(h, "wrong passcode")
        for item in h.accessible_objects():
            for passcode in WRONG_PASSCODES:
                assert passcode not in item.name and passcode not in item.description, item.describe()

    with h.step("the fourth wrong passcode makes the client count down before the next try"):
        h.type_text(WRONG_PASSCODES[3])
        h.press("Return")
        refused(h, 4)
        # The back-off runs from the client's record of the refusal on: the
        # right passcode and Enter now do nothing until it ends.
        h.type_text(RIGHT_PASSCODE)
        h.press("Return")
        h.screenshot("3-countdown", settle=0)
        h.wait_until(lambda: join_enabled(h), "the join button enabled after the countdown", timeout=30)
        assert len(joins(h)) == 4, "a passcode went to the platform during the countdown: %r" % joins(h)

    with h.step("the right passcode, still in the field, reaches the stage"):
        h.click(*JOIN)
        e2e_steps.enter_stage(h)
        h.find("push button", "Leave room")
        h.find("check box", "Microphone")
        e2e_steps.window_titled_after(h, ROOM_NAME)
        h.wait_gone(*PASSCODE_FIELD)
        h.screenshot("4-stage")
        names_walk(h, "stage")
        accepted = [j for j in joins(h) if j["accepted"]]
        assert len(accepted) == 1 and accepted[0].get("link"), "the join through the link: %r" % joins(h)
        h.log("joins of %s: %r" % (ROOM, joins(h)))
        with open(h.folder + "/client.log", encoding="utf-8", errors="replace") as file:
            assert token not in file.read(), "the running client logged the link's token"

    with h.step("the platform closes the room, and the client shows the room error view"):
        h.platform("closeRoom", room=ROOM)
        h.wait_for_view("RoomError")
        shown(h, lambda name: name == "Room unavailable", "the room error's title")
        back = shown(h, lambda name: name == "Back to room list", "the way back to the room list")
        h.screenshot("5-room-closed")
        names_walk(h, "room error")
        mark = h.record_count()
        h.click(back.role, back.name)
        h.wait_for_view("Home", after=mark)

    with h.step("closing the window ends the client"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
