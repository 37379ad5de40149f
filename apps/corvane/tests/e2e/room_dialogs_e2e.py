"""The window's dialogs on the real client (the product's own main window) in
"Team room": at home the search button opens the search, two letters list the
room and a participant in it, and Escape closes it; a room row's options
button opens the room's details, whose groups count the two participants in
the lobby. On the stage, with the microphone off, the microphone alert shows
about 1800 ms after entering and a click outside puts it away; a right click on
a participant's tile opens the participant's menu, whose "Short message to"
page sends the typed text to that participant (the platform's records) and
confirms it. Closing the window asks whether to leave; "Leave room" leaves
(the platform's records) and the client ends with 0 without asking again.
Pictures of the search, the details (light, dark and accessible themes), the
alert, the menu and the message page, each with the accessible-name walk."""

import datetime
import os
import re
import time

import corvane_e2e
import e2e_steps

ROOM = "Team room"
# The scenario's participants present in the room's lobby.
PRESENT = ("Ben Okafor", "Cho Min")
RECEIVER = ("Cho Min", "p-cho")
GROUP = "Quiet corner"
ALERT_BUTTON = ("push button", "Keep my microphone off")
# The alert's delay after the stage shows, and how much later than that a busy machine may show it.
ALERT_DELAY = 1.8
ALERT_LATE = 6.0


def names_walk(h, view):
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def showing(h, test):
    return [o for o in h.accessible_objects() if "showing" in o.states and test(o)]


def click_at(h, item):
    x, y, width, height = item.extents
    h._xdotool("mousemove", "--sync", x + width // 2, y + height // 2)
    h._xdotool("click", "1")


_stamp = re.compile(r"^(?:\x1b\[[0-9;]*m)*[A-Z]{4}\[([^\]]*)\] view created: StageView.qml ")


def stage_created_at(h):
    """The time stamp of the client's record that the stage view was created (the alert starts with it)."""
    with open(os.path.join(h.folder, "client.log"), encoding="utf-8", errors="replace") as file:
        for line in file:
            match = _stamp.match(line)
            if match:
                return match.group(1)
    return None


def room_details(h, theme):
    """At home: the room row's options button opens the room's details; a picture and the names walk."""
    # (The row's controls show while the pointer is over the row.)
    _, (x, y, width, height) = h.place("push button", "Join: " + ROOM)
    h.move_pointer(x + width // 2, y + height // 2)
    h.click("push button", "Open room information: " + ROOM)
    h.find("push button", "Add room to favorites")
    h.find("push button", "Groups")
    title = h.wait_until(lambda: next(iter(showing(h, lambda o: o.name == ROOM and o.role != "list item")), None),
                         "the details' title")
    h.log("the details' title: %s" % title.describe())
    # The groups: the lobby (under the room's name) with the participants in it, the empty corner.
    h.find("push button", "Join: %s. Participants online: %d" % (ROOM, len(PRESENT)))
    h.find("push button", "Join: %s. Participants online: 0" % GROUP)
    h.screenshot("details-" + theme)
    names_walk(h, "the room details (%s)" % theme)
    h.click("push button", "Close")
    h.wait_gone("push button", "Add room to favorites")


def logged_time(text):
    return datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S.%f")


with corvane_e2e.Harness() as h:
    # Verbose: the close handler's note and the stage's creation are debug records.
    h.start(arguments=["--skipquicksetup", "--verbose"])

    with h.step("at home the search finds the room and a participant, and Escape closes it"):
        e2e_steps.sign_in(h)
        h.click("push button", "Search")
        h.click("text", "Search for users and rooms")
        h.type_text("Te")
        h.find("push button", "Clear")
        # (The modal search hides the home view's row from the tree.)
        h.find("push button", "Join: " + ROOM)
        h.screenshot("search-room")
        names_walk(h, "the search for the room")
        h.press("ctrl+a")
        h.type_text(PRESENT[0][:2])
        h.find("heading", "Users")
        # The participant's row tells where the participant is.
        row = h.wait_until(lambda: next(iter(showing(h, lambda o: o.role == "push button"
                                                     and o.name.startswith("Join: %s. " % PRESENT[0]))), None),
                           "the row of " + PRESENT[0])
        assert row.description == ROOM, row.describe()
        h.find("push button", "Join: " + PRESENT[0])
        h.screenshot("search-participant")
        names_walk(h, "the search for a participant")
        h.press("Escape")
        h.wait_gone("text", "Search for users and rooms")

    with h.step("a room row's options button opens the room's details, whose lobby counts its participants"):
        room_details(h, "light")

    with h.step("with the microphone off, the alert shows about 1800 ms after entering; a click outside puts it away"):
        h.click("push button", "Join: " + ROOM)
        h.wait_for_view("Stage")
        alert = h.wait_until(lambda: next(iter(showing(h, lambda o: (o.role, o.name) == ALERT_BUTTON)), None),
                             "the microphone alert", timeout=30, interval=0.05)
        seen = datetime.datetime.now()
        created = stage_created_at(h)
        assert created, "no record of the stage's creation"
        after = (seen - logged_time(created)).total_seconds()
        h.log("the alert seen %.2f s after the stage's creation" % after)
        # (The record follows the alert's own start by a few milliseconds; the look at the tree comes after it shows.)
        assert ALERT_DELAY - 0.3 <= after <= ALERT_DELAY + ALERT_LATE, \
            "the alert came %.2f s after the stage" % after
        h.find("push button", "Turn on my microphone")
        h.screenshot("alert")
        names_walk(h, "the microphone alert")
        # Outside the alert: the stage's free corner, right of the third tile and below the second.
        second = h.find("image", PRESENT[0]).extents
        third = h.find("image", PRESENT[1]).extents
        point = (second[0] + second[2] // 2, third[1] + third[3] // 2)
        x, y, width, height = alert.extents
        assert not (x <= point[0] < x + width and y <= point[1] < y + height), "the point lies on the alert"
        h.move_pointer(*point)
        h._xdotool("click", "1")
        h.wait_gone(*ALERT_BUTTON)
        # Put away for the room: it does not come back.
        deadline = time.monotonic() + ALERT_DELAY + 1.0
        while time.monotonic() < deadline:
            assert not showing(h, lambda o: (o.role, o.name) == ALERT_BUTTON), "the alert came back"
            time.sleep(0.2)

    with h.step("a right click on a tile opens the participant's menu, whose short message reaches the participant"):
        h.click("image", RECEIVER[0], button=3)
        h.find("dialog", "Dialog, Context menu of participant " + RECEIVER[0])
        h.screenshot("user-menu")
        names_walk(h, "the participant's menu")
        h.click("push button", "Write short message")
        h.find("text", "Write short message to " + RECEIVER[0])
        h.find("label", "Short message to\u2028" + RECEIVER[0])
        # The page's field has the focus: the user types at once.
        text = "See you at <b>noon</b> & after"
        h.type_text(text)
        h.wait_until(lambda: "enabled" in h.find("push button", "Send").states, "Send enabled")
        h.screenshot("message")
        names_walk(h, "the message page")
        h.click("push button", "Send")
        h.find("label", "Your message was sent")
        sent = h.wait_until(lambda: h.records()["directMessages"], "the direct message at the platform")
        assert sent == [{"user": h.scenario["accounts"][0]["userId"], "to": RECEIVER[1], "text": text}], sent
        h.screenshot("message-sent")
        names_walk(h, "the confirmation")
        h.click("push button", "Close")
        h.wait_gone("label", "Your message was sent")

    with h.step("closing the window in the room asks, and Leave ends the client with 0"):
        h.close_window(wait=False)
        h.wait_until(lambda: next((o for o in h.accessible_objects() if o.name == "Leave room?" and "showing" in o.states), None),
                     "the leave question")
        h.screenshot("leave")
        names_walk(h, "the leave question")
        h.wait_for_record("close rejected: user is still connected. prompting for room leave decision.")
        # The dialog's button; should the stage's behind it be listed too, the lower of the two.
        buttons = h.wait_until(lambda: h.find_all("push button", "Leave room"), "the dialog's leave button")
        click_at(h, max(buttons, key=lambda b: b.extents[1]))
        code = h.wait_for_client_exit(60)
        assert code == 0, "the client ended with %d" % code
        leaves = h.records()["leaves"]
        assert leaves, "the platform saw no leave: %s" % leaves

    for theme, settings in (("dark", {"DarkTheme": True}), ("accessible", {"DarkTheme": False, "A11yTheme": True})):
        with h.step("the room's details in the %s theme" % theme):
            e2e_steps.store_settings(h, **settings)
            h.start_client(arguments=["--skipquicksetup"])
            e2e_steps.sign_in(h)
            room_details(h, theme)
            code = h.close_window()
            assert code == 0, "the client ended with %d" % code
