"""The window's dialogs on the real client (the product's own main window) in
"Team room": at home the search button opens the search, two letters list the
room and Escape closes it; a room row's options open the room's details. On
the stage, closing the window asks whether to
leave; "Leave room" leaves (the platform's records) and the client ends with
0 without asking again. Pictures of the search and the details, each with the
accessible-name walk."""

import corvane_e2e
import e2e_steps

ROOM = "Team room"


def names_walk(h, view):
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def click_at(h, item):
    x, y, width, height = item.extents
    h._xdotool("mousemove", "--sync", x + width // 2, y + height // 2)
    h._xdotool("click", "1")


with corvane_e2e.Harness() as h:
    # Verbose: the close handler's note is a debug record.
    h.start(arguments=["--skipquicksetup", "--verbose"])

    with h.step("at home the search finds the room and Escape closes it"):
        e2e_steps.sign_in(h)
        h.click("push button", "Search")
        h.click("text", "Search for users and rooms")
        h.type_text("Te")
        h.find("push button", "Clear")
        # (The modal search hides the home view's row from the tree.)
        h.find("push button", "Join: " + ROOM)
        h.screenshot("search")
        names_walk(h, "the search")
        h.press("Escape")
        h.wait_gone("text", "Search for users and rooms")

    with h.step("a room row's options open the room's details"):
        # (The row's controls may show only while the pointer is over it.)
        _, (x, y, width, height) = h.place("push button", "Join: " + ROOM)
        h._xdotool("mousemove", "--sync", x + width // 2, y + height // 2)
        # (At home the row's options open the room's details.)
        h.click("push button", "Open room information: " + ROOM)
        h.find("push button", "Add room to favorites")
        h.find("push button", "Groups")
        title = h.wait_until(lambda: next((o for o in h.accessible_objects() if o.name == ROOM and o.role != "list item"
                                           and "showing" in o.states), None), "the details' title")
        h.log("the details' title: %s" % title.describe())
        h.screenshot("details")
        names_walk(h, "the room details")
        h.click("push button", "Close")
        h.wait_gone("push button", "Add room to favorites")

    with h.step("closing the window in the room asks, and Leave ends the client with 0"):
        h.click("push button", "Join: " + ROOM)
        e2e_steps.enter_stage(h)
        h.find("push button", "Leave room")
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
