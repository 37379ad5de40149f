"""The in-room rows on the real client (documents/InRoomRows.qml: the product's
main window and, beside it, a window with the subroom groups and their
participants' rows and the group chat's rows over the main window's models).
In "Team room", which the account moderates and where hands may be raised:
each participant's row is found by its name; one who leaves loses the row and
gets it back on joining again; a raised hand shows in the row (the row's
"Lower hand" button under the pointer); a chat message holding markup and a
picture of a loopback address shows literally with its sender's name, and the
address counts no request; a right click on a row opens that participant's
menu. A picture and the accessible-name walk at each step."""

import http.server
import threading

import corvane_e2e
import e2e_steps

ROOM = "team"
ROWS = "Corvane rows"
ROLES_ANY = ("list item", "push button", "label", "static", "paragraph", "text")


class CountingHandler(http.server.BaseHTTPRequestHandler):
    requests = 0

    def do_GET(self):
        CountingHandler.requests += 1
        self.send_response(404)
        self.end_headers()

    def log_message(self, *arguments):
        pass


def in_rows(h, condition, roles=("list item", "push button")):
    """The showing objects of the rows window of one of |roles| whose name meets |condition|."""
    found = []
    for o in h.accessible_objects():
        if o.role in roles and o.name and "showing" in o.states and condition(o.name):
            window = o.window()
            if window is not None and window.name == ROWS:
                found.append(o)
    return found


def row_of(h, name, timeout=corvane_e2e.DEFAULT_TIMEOUT):
    """The participant row called |name| in the rows window."""
    return h.wait_until(lambda: next(iter(in_rows(h, lambda text: text == name)), None), "the row of " + name,
                        timeout)


def rows_to_front(h):
    """Brings the rows window above the main window, which covers most of it."""
    for window in h._xdotool("search", "--onlyvisible", "--name", "^%s$" % ROWS).split():
        h._xdotool("windowactivate", "--sync", window)


def hover(h, item):
    x, y, width, height = item.extents
    h._xdotool("mousemove", "--sync", x + width // 2, y + height // 2)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), CountingHandler)
threading.Thread(target=server.serve_forever, daemon=True).start()

try:
    with corvane_e2e.Harness() as h:
        h.start(arguments=["--skipquicksetup"])

        with h.step("signed in and on the stage of the team room"):
            e2e_steps.join_room_stage(h, "Team room")

        with h.step("each participant has a row"):
            for name in ("Ada Lindqvist", "Ben Okafor", "Cho Min"):
                row_of(h, name)
            rows_to_front(h)
            h.screenshot("1-rows")
            e2e_steps.names_walk(h, "the rows")

        with h.step("a participant who leaves loses the row and gets it back on joining"):
            h.platform("leave", room=ROOM, participant="p-cho")
            h.wait_until(lambda: not in_rows(h, lambda text: text == "Cho Min"), "the row of Cho Min gone")
            h.screenshot("2-left")
            h.platform("join", room=ROOM, participant="p-cho")
            row_of(h, "Cho Min")

        with h.step("a raised hand shows in the row"):
            h.platform("hand", room=ROOM, participant="p-ben", raised=True)
            rows_to_front(h)
            # The moderator's "Lower hand" shows among the row's controls under the pointer.
            h.wait_until(lambda: hover(h, row_of(h, "Ben Okafor"))
                         or in_rows(h, lambda text: text == "Lower hand", ("push button", "check box")),
                         "the row's Lower hand button")
            h.screenshot("3-hand")
            e2e_steps.names_walk(h, "the row with a raised hand")

        with h.step("markup and a picture in a chat message show literally, and nothing is fetched"):
            text = '<b>bold</b> <img src="http://127.0.0.1:%d/x.png">' % server.server_address[1]
            h.platform("chat", room=ROOM, participant="p-ben", text=text)
            message = h.wait_until(lambda: next(iter(in_rows(h, lambda name: text in name, ROLES_ANY)), None),
                                   "the message shown literally")
            assert "Ben Okafor" in message.name + " " + (message.description or ""), message.describe()
            rows_to_front(h)
            h.screenshot("4-chat")
            assert CountingHandler.requests == 0, "the picture's address was fetched %d times" % CountingHandler.requests
            e2e_steps.names_walk(h, "the chat rows")

        with h.step("a right click on a row opens the participant's menu"):
            h.click_on(row_of(h, "Cho Min"), button=3)
            h.find("check box", "Mute for me")
            h.screenshot("5-menu")
            e2e_steps.names_walk(h, "the participant's menu")
            h.press("Escape")
            h.wait_gone("check box", "Mute for me")
            assert CountingHandler.requests == 0

        with h.step("out of the room, the window closes"):
            e2e_steps.leave_and_close(h)
finally:
    server.shutdown()
