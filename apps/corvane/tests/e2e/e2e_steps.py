"""Steps that end-to-end tests of the client share: the way in and to a room
through the product's own views, the client's settings file, recordings taken
while something happens, the colours of a part of a picture, the window's
size."""

import json
import os
import re
import shlex
import subprocess
import datetime
import threading
import time

import corvane_e2e

StepFailed = corvane_e2e.StepFailed


DEV_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "scripts", "dev")


def demo_options(email):
    """The client's options in scripts/dev's demo (read from the script itself, so the two never drift
    apart), with the e-mail filled in."""
    with open(DEV_SCRIPT, encoding="utf-8") as file:
        text = file.read()
    match = re.search(r'"\$dir/apps/corvane/corvane-testtrust"(.*?)\|\| status=\$\?', text, re.S)
    assert match, "scripts/dev starts no client in its demo"
    words = shlex.split(match.group(1).replace("\\\n", " "))
    return [email if word == "$email" else word for word in words]


# Warnings every start of the client on the local platform meets that are no
# fault of the client, each with its reason; a test adds its own to these.
START_WARNINGS = [
    # The harness and the demo start the client with --skipportcheck.
    (r"^PortChecker disabled$", {}),
    # The test build of the trust carries none of the public roots; the test platform's own authority is trusted.
    (r"^root certificate not available in this build$", {}),
    # The test's session bus has no screen saver, and there is no system bus (no logind).
    (r"^failed to keep the display awake$", {}),
    (r"^cannot follow sleep notifications$", {}),
    (r"^cannot find the login session; screen lock is not followed$", {}),
    # A room without transcription: the local platform answers NOT_FOUND, and every failed call
    # of the transcription service is a warning.
    (r"^exception on transcription settings$", {"exceptionType": "GRPCException", "grpcStatusCode": "5"}),
]


def unknown_warnings(h, known):
    """The client's warning and error records that none of |known| (pairs of a pattern of the message
    and the fields the record must carry) accounts for."""
    return [r for r in h.client_records() if r["level"] in ("WARN", "ERRO", "CRIT")
            and not any(re.search(pattern, r["message"]) and all(r.get(k, "").strip() == v for k, v in fields.items())
                        for pattern, fields in known)]


def sign_in(h):
    """From the join options to the sign-in form (the account's details are filled in), and home."""
    h.wait_for_view("Login")
    entry = h.wait_until(lambda: next((o for o in h.accessible_objects() if o.name == "Sign in with Corvane account"
                                       and "showing" in o.states), None), "the sign-in option", timeout=60)
    h.click(entry.role, entry.name)
    h.click("push button", "Sign in")
    h.wait_for_view("Home")


def to_quick_setup(h, room):
    """Signed in, the room's join button at home leads to quick setup."""
    sign_in(h)
    h.click("push button", "Join: " + room)
    h.wait_for_view("QuickSetup")


def open_department(h, name):
    """At home, the room list shows the level of the department |name|: its row clicked at the top level, unless
    a department's level shows already (a list starts at the department of the room the client is in). The shown
    department's crumb is disabled, and so not in the accessible tree: a level shows while the home button does."""
    def state():
        objects = [o for o in h.accessible_objects() if "showing" in o.states]
        if any(o.role == "push button" and o.name == name + ", Open Folder" for o in objects):
            return "row"
        return "shown" if any(o.name == "Jump to root directory" for o in objects) else None
    if h.wait_until(state, "the department %r or its row" % name, timeout=60) == "row":
        h.click("push button", name + ", Open Folder")
        h.find("push button", "Jump to root directory", timeout=60)


def enter_stage(h, alert_wait=6.0, after=0):
    """The stage, with the microphone alert that the main menu shows shortly after entering with the
    microphone off put away. A pointer over the main menu dismisses the alert for the visit, shown or
    still to come, as it does for a user; an alert already open is answered "Keep my microphone off".
    A second visit gives the mark of the log taken before its join (|after|)."""
    h.wait_for_view("Stage", after=after)
    # The view's record comes before the stage is built (its load delay): until the header's leave
    # button shows, a switch named "Microphone" may still be quick setup's, and a pointer over that
    # one dismisses nothing. On a loaded machine the alert may open before the header is read.
    def stage_or_alert():
        objects = h.accessible_objects()
        if any(_is_alert_button(o) for o in objects):
            return "alert"
        leave = [o for o in objects if o.role == "push button" and o.name == "Leave room" and "showing" in o.states]
        return leave[0] if leave else None
    found = h.wait_until(stage_or_alert, "the stage's header or the microphone alert", timeout=60)
    if found == "alert":
        _keep_microphone_off(h)
        return
    leave_middle = found.extents[1] + found.extents[3] / 2
    try:
        # The header's own switch: the one in the leave button's row.
        switch = h.wait_until(lambda: min((o for o in h.find_all("check box", "Microphone") if o.extents[2] > 0),
                                          key=lambda o: abs(o.extents[1] + o.extents[3] / 2 - leave_middle),
                                          default=None), "the header's microphone switch", timeout=15)
        x, y, width, height = switch.extents
        h.move_pointer(x + width // 2, y + height // 2)
    except corvane_e2e.StepFailed:
        pass  # no microphone switch for this user: no alert either
    deadline = time.monotonic() + alert_wait
    while time.monotonic() < deadline:
        if any(_is_alert_button(o) for o in h.accessible_objects()):
            _keep_microphone_off(h)
            return
        time.sleep(0.25)


def _is_alert_button(item):
    return item.role == "push button" and item.name == "Keep my microphone off" and "showing" in item.states


def _keep_microphone_off(h):
    h.click("push button", "Keep my microphone off")
    h.wait_gone("push button", "Keep my microphone off")


def switch_on(h, name):
    """Switches the check box |name| on as a user does: a click once it takes input (a switch waiting for
    its device is not enabled yet, and a click then is lost), and then its checked state."""
    h.wait_until(lambda: "enabled" in h.find("check box", name).states, "the %r switch enabled" % name)
    h.click("check box", name)
    h.wait_until(lambda: "checked" in h.find("check box", name).states, "the %r switch on" % name)


def leave_room(h):
    """The header's leave button, then the leave question's own "Leave room": the client is back home."""
    h.click("push button", "Leave room")
    h.wait_until(lambda: next((o for o in h.accessible_objects() if o.name == "Leave room?" and "showing" in o.states),
                              None), "the leave question")
    # The dialog's button; should the header's behind it be listed too, the lower of the two.
    buttons = h.wait_until(lambda: [b for b in h.find_all("push button", "Leave room") if not b.gone] or None,
                           "the dialog's leave button")
    button = max(buttons, key=lambda b: b.extents[1])
    h.wait_until(lambda: h.at_rest(button), "the leave question at rest")
    # The home view of the start is in the log already: the one waited for comes after the click.
    mark = h.record_count()
    h.click_on(button)
    h.wait_for_view("Home", after=mark)


def leave_and_close(h):
    """Out of the room (closing the window in a room asks first), then the window: the client ends with 0."""
    leave_room(h)
    code = h.close_window()
    assert code == 0, "the client ended with %d" % code


# -- the client's settings -------------------------------------------------------------

def names_walk(h, view):
    """Fails naming the showing controls of |view| that lack an accessible name."""
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def named(h, name, what):
    """The showing object called |name| (an accordion adds its kind after a comma), whatever its role."""
    return h.wait_until(lambda: next((o for o in h.accessible_objects()
                                      if (o.name == name or o.name.startswith(name + ", ")) and "showing" in o.states),
                                     None), what)


def window_titled_after(h, room_name):
    """The client's showing window once its title names the room |room_name| (the stage itself shows no name)."""
    return h.wait_until(lambda: next((o for o in h.accessible_objects()
                                      if o.role == "frame" and "showing" in o.states
                                      and o.name.split(" \u2013 ")[-1] == room_name), None),
                        "the window titled after %r" % room_name)


def settings_file(h):
    """The client's app_settings_local.ini below its data folders, or None."""
    for top, _, files in os.walk(os.path.join(h.runtime, "client")):
        if "app_settings_local.ini" in files:
            return os.path.join(top, "app_settings_local.ini")
    return None


def store_settings(h, **values):
    """Writes |values| into the [General] group of the settings file of a client that has run and ended."""
    path = settings_file(h)
    if path is None:
        raise StepFailed("the client left no settings file")
    with open(path, encoding="utf-8") as file:
        lines = file.read().splitlines()
    if "[General]" not in lines:
        lines = ["[General]"] + lines
    for key, value in values.items():
        text = "true" if value is True else "false" if value is False else str(value)
        lines = [line for line in lines if not line.startswith(key + "=")]
        lines.insert(lines.index("[General]") + 1, "%s=%s" % (key, text))
    with open(path, "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")


# -- sound -----------------------------------------------------------------------------

def record_around(h, source, seconds, action, lead=0.5, until=None, what="the event recorded", timeout=60):
    """Records |source| around |action|, which runs |lead| s after the recording started; the samples.
    The recording ends |seconds| - |lead| s after the action returned (on a busy machine the action
    itself may take seconds) and, with |until|, after until() held too (|what|, asked for up to |timeout| s)."""
    result = {}
    stop_at = []

    def record():
        try:
            result["samples"] = h.record_sink(seconds + timeout + 120, source=source,
                                              stop=lambda: stop_at and time.monotonic() >= stop_at[0])
        except Exception as error:  # handed to the step below
            result["error"] = error
    recorder = threading.Thread(target=record)
    recorder.start()
    try:
        time.sleep(lead)
        action()
        if until:
            h.wait_until(until, what, timeout=timeout)
    finally:
        stop_at.append(time.monotonic() + max(seconds - lead, 0))
        recorder.join()
    if "error" in result:
        raise result["error"]
    return result["samples"]


def peak(samples):
    return max((abs(sample) for sample in samples), default=0.0)


# -- pictures --------------------------------------------------------------------------

def area_colours(h, path, box):
    """Of the part |box| (x, y, width, height) of the picture: its distinct colours and how many of its
    pixels are pure red, green and blue (each channel within 40 of the colour)."""
    words = h._picture_tool("colours", path, *[int(v) for v in box])
    return int(words[1]), {"red": int(words[3]), "green": int(words[5]), "blue": int(words[7])}


def drawn_screenshot(h, name, item, timeout=30):
    """The screen into <folder>/<name>.png once |item| (an accessible object) is drawn there: its box
    holds more than one colour. The accessible tree comes before the frame that draws a view, and a
    client's first view may stand blank on a loaded machine for longer than a screenshot settles."""
    deadline = time.monotonic() + timeout
    while True:
        path = h.screenshot(name)
        if area_colours(h, path, item.extents)[0] > 1:
            return path
        if time.monotonic() > deadline:
            raise StepFailed("%r was not drawn on the screen within %.0f s" % (item.name, timeout))
        time.sleep(0.5)


def window_size(h, width, height):
    """Resizes the client's window (as the user would drag it) and waits until the view has its new size."""
    windows = h._xdotool("search", "--onlyvisible", "--pid", h._client.pid).split()
    if not windows:
        raise StepFailed("the client has no visible window")
    h._xdotool("windowsize", "--sync", windows[0], width, height)
    frame = h.wait_until(lambda: next((o for o in h.accessible_objects() if o.role == "frame"), None),
                         "the client's window in the accessible tree")
    h.wait_until(lambda: abs(frame.extents[2] - width) <= 2, "the window %d wide" % width, timeout=30)


# -- the stage and what it captures ----------------------------------------------------

def join_stage_with_video(h, room, senders=3):
    """Signed in, into |room| and onto its stage, once the platform sends the client |senders| participants' video."""
    to_quick_setup(h, room)
    h.click("push button", "Join room")
    enter_stage(h)
    h.wait_until(lambda: len(h.records().get("downstreams", [])) >= senders, "the %d participants' video" % senders,
                 timeout=60)
    # On a loaded machine the microphone alert can come after enter_stage stopped looking for it.
    if any(_is_alert_button(o) for o in h.accessible_objects()):
        _keep_microphone_off(h)


def probe_media(path):
    """What ffprobe reads of the media file |path|: its streams' kinds and codecs, and its duration."""
    output = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_type,codec_name:format=duration",
                             "-of", "json", path], check=True, capture_output=True, text=True).stdout
    return json.loads(output)


def frame_colours(h, path, at):
    """The number of colours of the frame at |at| s of the media file |path|, taken out with ffmpeg as frame.png."""
    frame = os.path.join(h.folder, "frame.png")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-ss", str(at), "-i", path, "-frames:v", "1", frame], check=True)
    colours = h.picture_colours(frame)
    h.log("the frame at %s s has %d colours" % (at, colours))
    return colours


# -- stage capture ---------------------------------------------------------------------

def seed_capture_settings(h):
    """The capture at 10 frames a second and 640 x 360, written where the client keeps its settings.

    The capture renders the stage on the interface thread, as it must; this build does that in
    software under the address sanitizer, and at the default 30 frames of 1280 x 720 a loaded
    machine leaves the interface thread no time to answer the accessibility bus. The run checks
    the recording's path, not its frame rate."""
    folder = os.path.join(h.runtime, "client", "xdg_data_home", "corvane", "settings")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    for path in (os.path.join(h.runtime, "client"), os.path.join(h.runtime, "client", "xdg_data_home"),
                 os.path.dirname(folder), folder):
        os.chmod(path, 0o700)
    path = os.path.join(folder, "feature_settings_recording.ini")
    with open(os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "w", encoding="utf-8") as file:
        file.write("[General]\nCaptureWidth=640\nCaptureHeight=360\nCaptureFrameRate=10\n")


# -- screen sharing from the stage -----------------------------------------------------

def showing(h, test):
    """The first showing object for which |test| holds, or None."""
    return next((o for o in h.accessible_objects() if test(o) and "showing" in o.states), None)


def screen_upstreams(h):
    """The platform's records of the client's screen upstreams."""
    return [u for u in h.records().get("upstreams", []) if u.get("kind") == "screen"]


def content_button(h):
    """The stage header's content button."""
    return h.wait_until(lambda: showing(h, lambda o: o.name == "Share content" and o.role in ("check box", "push button")),
                        "the content button", timeout=30)


def share_whole_screen(h, picture=None, tiles_picture=None):
    """The content button, the whole screen's entry of the media share menu (|picture|.png of the menu when
    given) and the screen's tile (|tiles_picture|.png of the tiles); a sensitive-information notice, where one shows, answered with "Start
    sharing". Returns the screen upstreams once the platform decodes frames of it beyond those it had."""
    before = sum(u.get("decodedFrames", 0) for u in screen_upstreams(h))
    button = content_button(h)
    h.click(button.role, button.name)
    entry = h.wait_until(lambda: showing(h, lambda o: o.name.startswith("Share all contents of the screen")),
                         "the whole screen's entry", timeout=30)
    if picture:
        h.screenshot(picture)
    h.click(entry.role, entry.name)
    # With the screens offered one by one, the screen's tile.
    tile = h.wait_until(lambda: showing(h, lambda o: o.role == "push button" and o.name.startswith("Share Screen")),
                        "the screen's tile", timeout=30)
    if tiles_picture:
        h.screenshot(tiles_picture)
    h.click(tile.role, tile.name)
    chosen = time.monotonic()

    # The notice, where one shows, comes before the share; on a loaded machine it may take a while, so the
    # share and the notice are waited for together.
    answered = []

    def decoded_or_notice_answered():
        if sum(u.get("decodedFrames", 0) for u in screen_upstreams(h)) > before:
            return True
        if not answered:
            notice = showing(h, lambda o: o.role == "push button" and o.name == "Start sharing")
            if notice:
                h.log("the sensitive-information notice shows %.1f s after the screen was chosen"
                      % (time.monotonic() - chosen))
                h.click_on(notice)
                answered.append(time.monotonic())
        return None

    h.wait_until(decoded_or_notice_answered, "the screen upstream decoded on the platform", timeout=90)
    shared = [u for u in screen_upstreams(h) if u.get("decodedFrames", 0) > 0]
    h.log("screen upstreams: %s" % shared)
    return shared


VIDEO_STREAM_SPINNER = "The connection to the video stream is established."


def own_share_without_spinner(h, picture=None):
    """Once the platform decodes the screen, the own share's tile stops showing its loading spinner within
    a few seconds and shows none for two seconds after (|picture|.png of the tile when given)."""
    spinner = lambda: showing(h, lambda o: o.name == VIDEO_STREAM_SPINNER)
    h.wait_until(lambda: spinner() is None, "the own share's tile without its loading spinner", timeout=30)
    deadline = time.monotonic() + 2
    while time.monotonic() < deadline:
        found = spinner()
        assert found is None, "the own share's tile shows its loading spinner while the share is live: %s" % (
            found.describe())
        time.sleep(0.25)
    if picture:
        h.screenshot(picture)


def stop_screen_share(h):
    """Stop in the media share menu's footer: the content button is unchecked and the screen no longer
    reaches the platform."""
    if not showing(h, lambda o: o.role == "push button" and o.name == "Stop"):
        button = content_button(h)
        h.click(button.role, button.name)
    h.click("push button", "Stop")
    h.wait_until(lambda: "checked" not in content_button(h).states, "the content button unchecked", timeout=30)
    before = sum(u.get("decodedFrames", 0) for u in screen_upstreams(h))
    time.sleep(2)
    after = sum(u.get("decodedFrames", 0) for u in screen_upstreams(h))
    h.log("screen frames decoded %d, 2 s after the stop %d" % (before, after))
    assert after - before <= 2, "the screen still reaches the platform: %d frames in 2 s" % (after - before)


def join_room_stage(h, room_name):
    """Signs in, joins the room called |room_name| from the home view and waits for its stage."""
    sign_in(h)
    h.click("push button", "Join: " + room_name)
    enter_stage(h)
    h.find("push button", "Leave room")


# -- clicks on what moves ----------------------------------------------------------------

def standing_still(h, look, what, timeout=corvane_e2e.DEFAULT_TIMEOUT):
    """The object |look| returns once two looks 0.2 s apart find it at the same place on the screen: a panel
    sliding in or a popup opening would otherwise take a click where the object was a moment before."""
    last = {}

    def check():
        item = look()
        if item is None:
            return None
        box = item.extents
        if box[2] <= 0 or box[3] <= 0:
            return None
        same = last.get("box") == box
        last["box"] = box
        return item if same else None
    return h.wait_until(check, what + " standing still", timeout, interval=0.2)


def click_still(h, role, name):
    """Clicks the one showing object with |role| and |name| once it stands still (see standing_still)."""
    item = standing_still(h, lambda: h.find(role, name), "the %s %r" % (role, name))
    h.click_on(item)
    return item

# -- the stage's side panel ------------------------------------------------------------

PANEL_BUTTON_ROLES = ("toggle button", "check box", "push button")


def panel_button(h, name):
    """The button |name| of the header's secondary menu ("Group chat", "Participant list", "Live transcription",
    "File sharing", "Toolbox"): of the showing buttons of that name, the one nearest the window's top."""
    def found():
        buttons = [o for o in h.accessible_objects() if o.name == name and o.role in PANEL_BUTTON_ROLES
                   and "showing" in o.states and o.extents[2] > 0]
        return min(buttons, key=lambda o: o.extents[1]) if buttons else None
    return h.wait_until(found, "the header's %r button" % name)


def toggle_panel(h, name):
    """Opens the side panel behind the header's button |name|, or closes it when it shows."""
    h.click_on(panel_button(h, name))


def panel_tab_item(h, header, name):
    """The showing tab |name| of the side panel's tab header |header| (a list of check boxes, such as
    "File sharing sidebar menu" or "Room sidebar menu"), or None."""
    objects = h.accessible_objects()
    lists = [o for o in objects if o.role == "list" and o.name == header and "showing" in o.states]
    if len(lists) != 1:
        return None
    return next((o for o in objects if o.role == "check box" and o.name == name
                 and o.path.startswith(lists[0].path + "/") and "showing" in o.states and o.extents[2] > 0), None)


def panel_tab_checked(h, header, name):
    """Waits until the tab |name| of |header| is the checked one."""
    def checked():
        item = panel_tab_item(h, header, name)
        return item if item is not None and "checked" in item.states else None
    return h.wait_until(checked, "the tab %r of the %s checked" % (name, header))


def panel_tab(h, header, name):
    """Clicks the tab |name| of the side panel's tab header |header| and waits until it is the checked one."""
    # (The panel may still slide in: the click comes once the tab stands still.)
    h.click_on(standing_still(h, lambda: panel_tab_item(h, header, name), "the tab %r of the %s" % (name, header)))
    panel_tab_checked(h, header, name)


class ThreadTimes:
    """The time a thread of a process spent on a processor and waiting in the queue for one, sampled every
    |interval| s from the kernel's counters (/proc/PID/task/TID/schedstat), so that a wall-clock stretch can
    be split into the thread's own work, its wait for a processor held by the machine's other work, and the
    rest (sleep: waiting on another thread, the display or a file). The main thread's id is the process's."""

    def __init__(self, pid, tid=None, interval=0.02):
        self._path = "/proc/%d/task/%d/schedstat" % (pid, tid if tid is not None else pid)
        self._interval = interval
        self._samples = []
        self._lock = threading.Lock()
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, name="thread-times", daemon=True)
        self._thread.start()

    def _run(self):
        while not self._stop.is_set():
            try:
                with open(self._path, encoding="ascii") as file:
                    fields = file.read().split()
                sample = (time.time(), int(fields[0]), int(fields[1]))
            except (OSError, ValueError, IndexError):
                return  # the thread or its process has ended
            with self._lock:
                self._samples.append(sample)
            self._stop.wait(self._interval)

    def stop(self):
        self._stop.set()
        self._thread.join()

    def _at(self, when):
        """The two counters at wall time |when|, read between the samples around it; None outside them."""
        with self._lock:
            samples = list(self._samples)
        for before, after in zip(samples, samples[1:]):
            if before[0] <= when <= after[0]:
                share = (when - before[0]) / (after[0] - before[0]) if after[0] > before[0] else 0.0
                return tuple(b + (a - b) * share for b, a in zip(before[1:], after[1:]))
        return None

    def split(self, start, end):
        """(on a processor, waiting for one) in milliseconds between the wall times |start| and |end|; None
        where the samples do not cover the stretch."""
        first, last = self._at(start), self._at(end)
        if first is None or last is None:
            return None
        return (last[0] - first[0]) / 1e6, (last[1] - first[1]) / 1e6


def record_time(record):
    """The wall time (seconds since the epoch) of a client log record, from its local time stamp."""
    stamp = datetime.datetime.strptime(record["time"], "%Y-%m-%d %H:%M:%S.%f")
    return time.mktime(stamp.timetuple()) + stamp.microsecond / 1e6
