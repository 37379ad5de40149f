"""Names that hold markup, entities, control and bidirectional characters, 200
and 10,000 characters, for the company, the account, the rooms, the
participants and a loudspeaker of the sound server, with a loopback HTTP
listener behind every address they name.
The pointer rests over each element that draws a name at home, in quick setup
and on the stage: every tooltip shown holds the name as plain text (its words
literally, within the tooltip's width, no picture box), every drawn name is
shown with the window title's rules (control characters as blanks, no
bidirectional embeddings, overrides or isolates), and the listener gets no
connection during the whole run. On the stage the file panel lists a file
named with a right-to-left override (its name without the override, the real
extension last) uploaded by a participant with a hostile name, and the chat
shows a message with an override, an isolate and control characters in the
order it was written, the controls as blanks, its markup as text. Pictures of
the home view, of a hovered tooltip, of the audio menu, of the file panel and
of the chat."""

import json
import os
import re
import socket
import subprocess
import threading
import time

import corvane_e2e
import e2e_steps
from e2e_steps import sign_in

StepFailed = corvane_e2e.StepFailed

# The widest a tooltip may be: its text's maximum width and its paddings.
TOOLTIP_MAXIMUM_WIDTH = 320 + 2 * 16
# A picture box of the names (400x300) would make a tooltip at least this high.
PICTURE_HEIGHT = 300
CONTROLS = re.compile("[\u0000-\u001f\u007f-\u009f\u2028\u2029]")
BIDIRECTIONAL = re.compile("[\u202a-\u202e\u2066-\u2069\u200e\u200f\u061c]")


def shown(name):
    """A name as the client draws it: the window title's rules without its cut."""
    return BIDIRECTIONAL.sub("", CONTROLS.sub(" ", name))


def shown_file_name(name):
    """A file's name as the client draws it: the name's rules, with a left-to-right mark before it, before
    the dot of its extension and after it, so that the extension is drawn last."""
    text = shown(name)
    stem, dot, extension = text.rpartition(".")
    return "\u200e%s\u200e.%s\u200e" % (stem, extension) if dot else "\u200e%s\u200e" % text


def shown_message(text):
    """A message as the client draws it: the name's rules, line breaks and tabs kept."""
    return BIDIRECTIONAL.sub("", re.sub("[\u0000-\u0008\u000b-\u001f\u007f-\u009f]", " ", text))


class Listener:
    """A loopback TCP listener that records every connection and what came first on it."""

    def __init__(self):
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.socket.bind(("127.0.0.1", 0))
        self.socket.listen(16)
        self.port = self.socket.getsockname()[1]
        self.connections = []
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        while True:
            try:
                connection, peer = self.socket.accept()
            except OSError:
                return
            connection.settimeout(2)
            try:
                first = connection.recv(4096).split(b"\r\n", 1)[0].decode("latin-1")
            except OSError:
                first = ""
            with self.lock:
                self.connections.append("%s:%d %s" % (peer[0], peer[1], first))
            try:
                connection.sendall(b"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n")
            except OSError:
                pass
            connection.close()

    def seen(self):
        with self.lock:
            return list(self.connections)

    def close(self):
        self.socket.close()


def with_port(value, port):
    if isinstance(value, dict):
        return {key: with_port(item, port) for key, item in value.items()}
    if isinstance(value, list):
        return [with_port(item, port) for item in value]
    if isinstance(value, str):
        return value.replace("@PORT@", str(port))
    return value


def rest_pointer_over(h, item, at=0.3):
    """The pointer moves over |item| (at |at| of its width from the left) and rests there. An item
    that left the tree meanwhile (a view made it anew) is looked for again by its role and name;
    False when no such item shows any more."""
    for attempt in range(5):
        try:
            x, y, width, height = item.extents
            break
        except corvane_e2e.Gone:
            again = [o for o in h.find_all(item.role, item.name) if not o.gone]
            if not again or attempt == 4:
                h.log("the %s %r went before the pointer came" % (item.role, item.name[:60]))
                return False
            item = again[0]
    if width <= 0 or height <= 0:
        raise StepFailed("%s has no extents" % item.describe())
    h._xdotool("mousemove", "--sync", x + max(1, min(width - 1, int(width * at))), y + height // 2)
    return True


def user_button(h):
    """The home view's button with the user's name (the avatar beside it has the name too)."""
    def wide():
        return next((o for o in h.accessible_objects() if o.role == "push button" and "Ada</font>" in o.name
                     and "showing" in o.states and o.extents[2] > o.extents[3]), None)
    return h.wait_until(wide, "the button with the user's name")


def showing_tooltips(h):
    return [o for o in h.accessible_objects() if o.role == "tool tip" and "showing" in o.states and o.name]


def check_drawn_names(h, names, file_names=()):
    """No showing object names a control or bidirectional character of the names. A file's name as
    the client draws it (|file_names|) has the client's own left-to-right marks and no other."""
    for item in h.accessible_objects():
        if "showing" not in item.states:
            continue
        for text in (item.name, item.description):
            if text in file_names:
                continue
            if BIDIRECTIONAL.search(text) or CONTROLS.search(text.replace("\n", "")):
                raise StepFailed("%s shows a control or bidirectional character: %r" % (item.describe(), text[:80]))


def hover_each(h, items, names, tooltips, picture=None, elided=()):
    """Rests the pointer over each item; a tooltip that shows must hold one of
    the names as plain text within the tooltip's width. Over an item of
    |elided| (pairs of the item and the name it elides) the tooltip with that
    name must show (a loaded machine may take seconds to draw it). Returns the count."""
    count = 0
    for item in items:
        if not rest_pointer_over(h, item):
            continue
        expected = next((name for other, name in elided if item is other), None)
        if expected is not None:
            h.wait_until(lambda: any(tip.name == expected for tip in showing_tooltips(h)),
                         "the tooltip of the elided %r" % expected[:60], timeout=30, interval=0.25)
        else:
            # Longer than the tooltip's delay: one shows if it is going to.
            time.sleep(1.5)
        for tip in showing_tooltips(h):
            if tip.name not in names:
                raise StepFailed("a tooltip shows %r, not one of the names as written" % tip.name[:120])
            _, _, width, height = tip.extents
            if width > TOOLTIP_MAXIMUM_WIDTH or height >= PICTURE_HEIGHT:
                raise StepFailed("the tooltip of %r is %dx%d: not plain text within its width" % (tip.name[:60], width, height))
            tooltips.append((tip.name, width, height))
            count += 1
            if picture and not os.path.exists(os.path.join(h.folder, picture + ".png")):
                h.screenshot(picture)
    return count


def open_panel(h, name):
    """Opens the side panel behind the header's button |name|. The microphone alert, which a loaded
    machine may show long after the stage came (and which hides the header from the tree while it shows),
    is answered "Keep my microphone off" first."""
    def state():
        objects = h.accessible_objects()
        if any(o.role == "push button" and o.name == "Keep my microphone off" and "showing" in o.states
               for o in objects):
            return "alert"
        if any(o.name == name and o.role in e2e_steps.PANEL_BUTTON_ROLES and "showing" in o.states
               and o.extents[2] > 0 for o in objects):
            return "button"
        return None
    if h.wait_until(state, "the header's %r button or the microphone alert" % name, timeout=60) == "alert":
        h.log("the microphone alert came late: kept the microphone off")
        h.click("push button", "Keep my microphone off")
        h.wait_gone("push button", "Keep my microphone off")
    e2e_steps.toggle_panel(h, name)


def client_stacks(h):
    """The client's threads' stacks into client-stacks.txt: where it was when the tree lacked a control."""
    try:
        result = subprocess.run(["gdb", "-p", str(h.client_pid), "-batch", "-ex", "thread apply all bt 25"],
                                capture_output=True, text=True, timeout=120)
        h._write("client-stacks.txt", result.stdout + result.stderr)
    except (OSError, subprocess.TimeoutExpired) as error:
        h.log("no stacks of the client: %r" % error)


listener = Listener()
try:
    with corvane_e2e.Harness() as h:
        # The scenario's addresses name the listener's port.
        h.scenario = with_port(h.scenario, listener.port)
        h.scenario_file = os.path.join(h.runtime, "hostile_names.json")
        with open(h.scenario_file, "w", encoding="utf-8") as file:
            json.dump(h.scenario, file)
        company = h.scenario["companies"][0]["name"]
        user = h.scenario["accounts"][0]["displayName"]
        rooms = {room["id"]: room["name"] for room in h.scenario["rooms"]}
        participants = [p["name"] for p in h.scenario["rooms"][0]["participants"]]
        names = {shown(n) for n in [company, user] + list(rooms.values()) + participants}
        tooltips = []
        # A loudspeaker whose name, from the system as every device name is, holds the same.
        device = ("<b>Head</b>set &amp; <img src=http://127.0.0.1:%d/device.png> \u202Eevil\u202C\u2066x\u2069"
                  "\u0007\u001b[31m" % listener.port)
        speaker = shown(device)
        names.add(shown(device))
        h.log("listener on 127.0.0.1:%d" % listener.port)
        h.start_sound()
        h.pactl("load-module", "module-null-sink", "sink_name=hostile",
                "sink_properties=\"device.description='%s'\"" % device)
        h.start_accessibility_bus()
        h.start_window_manager()
        h.start_platform()
        h.start_client()

        with h.step("home lists every room by its name as written, the controls as blanks"):
            sign_in(h)
            try:
                for room_id, name in rooms.items():
                    h.find("push button", "Join: " + shown(name), timeout=60)
            except StepFailed:
                client_stacks(h)
                raise
            assert user_button(h).name == shown(user), "the user's name reads %r" % user_button(h).name
            h.screenshot("1-home")
            check_drawn_names(h, names)

        with h.step("the pointer over each room row and the user's name: every tooltip is plain"):
            rows, elided = [], []
            for room_id, name in rooms.items():
                prefix = "Join: " + shown(name) + ". "
                row = h.wait_until(lambda: next((o for o in h.accessible_objects() if o.name.startswith(prefix)
                                                 and "showing" in o.states), None),
                                   "the row of %r" % shown(name)[:40])
                rows.append(row)
                if room_id in ("review", "long", "huge"):
                    elided.append((row, shown(name)))
            shown_count = hover_each(h, rows + [user_button(h)], names, tooltips, "2-tooltip", elided)
            # The long names are elided, and their rows show them in full as tooltips.
            assert shown_count >= 3, "only %d tooltips for the elided names: %s" % (shown_count, tooltips)
            assert any(t[0] == shown(rooms["huge"]) for t in tooltips), "no tooltip for the 10,000 characters"
            h._xdotool("mousemove", "--sync", 1, 1)

        with h.step("quick setup and the stage show the room's and the participants' names as written"):
            h.click("push button", "Join: " + shown(rooms["review"]))
            h.wait_for_view("QuickSetup")
            # (The view switcher shows the new view a while after the state changed.)
            titled = h.wait_until(lambda: [o for o in h.accessible_objects()
                                           if shown(rooms["review"]) in o.name and "showing" in o.states],
                                  "quick setup naming the room")
            check_drawn_names(h, names)
            hover_each(h, titled, names | {o.name for o in titled}, tooltips)
            # The loudspeaker's name in the audio menu, as the window title shows names.
            h.click("push button", "Microphone and speaker, Context menu")
            h.click("check box", "Select a speaker")
            entry = h.place("push button", speaker)[0]
            h.log("the loudspeaker's entry: %r" % entry.name)
            check_drawn_names(h, names)
            h.screenshot("2b-audio-menu")
            hover_each(h, [entry], names | {speaker}, tooltips)
            h.press("Escape")
            h.wait_gone("push button", speaker)
            h.click("push button", "Join room")
            e2e_steps.enter_stage(h)
            h.wait_until(lambda: [o for o in h.accessible_objects() if o.name == shown(participants[0])
                                  and "showing" in o.states], "the participant's tile label", timeout=60)
            check_drawn_names(h, names)
            labels = [o for o in h.accessible_objects() if o.name in names and "showing" in o.states]
            hover_each(h, labels, names, tooltips)
            h.screenshot("3-stage")

        with h.step("the file panel shows the file named with an override, its real extension last"):
            shared = h.scenario["rooms"][0]["files"][0]
            uploader = next(p["name"] for p in h.scenario["rooms"][0]["participants"] if p["id"] == shared["uploader"])
            open_panel(h, "File sharing")
            e2e_steps.panel_tab(h, "File sharing sidebar menu", "Participants")
            # The row's check box is named by the file's name under the name rules: no override in it.
            row = h.find("check box", shown(shared["name"]), timeout=60)
            assert shown(shared["name"]) == "invoice fdp.exe", shown(shared["name"])
            h.log("the file's row: %r" % row.name)
            drawn = [o for o in h.accessible_objects() if "showing" in o.states and "fdp" in o.name]
            h.log("the file's name drawn: %r" % [(o.role, o.name) for o in drawn])
            assert all(o.name in (shown(shared["name"]), shown_file_name(shared["name"])) for o in drawn), \
                "the file's name is drawn otherwise: %r" % [o.name for o in drawn]
            described = [o for o in h.accessible_objects() if "showing" in o.states and shown(uploader) in o.description]
            h.log("the uploader: %r" % [o.description for o in described])
            check_drawn_names(h, names, {shown_file_name(shared["name"])})
            h.screenshot("4-file-panel")
            e2e_steps.toggle_panel(h, "File sharing")

        with h.step("the chat shows a message with an override in the order it was written"):
            message = ("evil \u202egnp.exe and \u2066x\u2069 ctl\u0001\u001b[31mRED\u001b[0m "
                       "<img src=\"http://127.0.0.1:%d/chat.png\"> <b>end</b>" % listener.port)
            open_panel(h, "Group chat")
            h.platform("chat", room="review", participant="p-noor", text=message)
            drawn = shown_message(message)
            bubble = h.wait_until(lambda: next((o for o in h.accessible_objects() if "showing" in o.states
                                                and o.name.endswith(drawn)), None),
                                  "the message in the chat as written, without its override")
            h.log("the message's bubble: %r" % bubble.name)
            check_drawn_names(h, names, {shown_file_name(h.scenario["rooms"][0]["files"][0]["name"])})
            h.screenshot("5-chat")
            e2e_steps.toggle_panel(h, "Group chat")

        with h.step("nothing was fetched, and the client ends"):
            e2e_steps.leave_room(h)
            code = h.close_window()
            assert code == 0, "the client ended with %d" % code
            seen = listener.seen()
            assert not seen, "the listener got %d connections: %s" % (len(seen), seen)
            h.log("tooltips: %s" % [(name[:40], width, height) for name, width, height in tooltips])
finally:
    listener.close()
