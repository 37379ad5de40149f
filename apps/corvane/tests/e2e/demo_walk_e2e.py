"""A newcomer's walk through the demo, as scripts/dev demo starts the client
(its options read from scripts/dev itself) with the test camera: the welcome
view, sign-in with the demo's printed e-mail and password, home with the
department of the demo's rooms, quick setup with the background blur on the
learned filter, the stage with the participants' pictures, the group chat
both ways, the participant list, the settings sidebar, leaving the room and
closing the window. Every step goes by accessible names and leaves a picture.
The walk fails on any warning of the client outside the short list below,
each with its reason, and on any block of the interface thread in which the
thread itself worked more than half a second. Each block the client records
is logged split into that work, the thread's wait for a processor and the
rest (waiting on another thread or the display), read from the kernel's
counters of the thread: on a loaded machine (eight walks beside two busy
loops on eight cores) the blocks by the clock reach a second or more in the
stage's first seconds, most of it spent waiting for a processor that the
machine's other work holds."""

import re

import corvane_e2e
import e2e_steps
from e2e_steps import named, names_walk

DEPARTMENT = "Engineering"
ROOM = "Daily standup"
TEST_CAMERA = {"CORVANE_TEST_CAMERA": "handler"}
LONGEST_BLOCK_MS = 500

# Warnings the walk meets that are no fault of the client; anything else fails it.
KNOWN = e2e_steps.START_WARNINGS + [
    # The learned filter asks the runtime for its hardware and XNNPACK providers first; the runtime
    # this machine has offers the processor's alone.
    (r"^Cannot add execution provider: not available\.$", {}),
    (r"^No ORT hadware execution provider could be added\. Falling back to CPU execution\.$", {}),
    # The interface thread's blocks are logged at each step (below), not counted as warnings.
    (r"^main thread block; duration: \d+ms$", {}),
]


def warnings(h):
    """The client's warning and error records that are not on the known list."""
    return e2e_steps.unknown_warnings(h, KNOWN)


def blocks(h):
    """The interface thread's blocks the client recorded: (record, milliseconds)."""
    found = []
    for record in h.client_records():
        match = re.match(r"^main thread block; duration: (\d+)ms$", record["message"])
        if match:
            found.append((record, int(match.group(1))))
    return found


judged = set()


def checked_step(h, times, what):
    """Fails the walk at the step where an unknown warning or a long block came."""
    found = warnings(h)
    for record in found:
        h.log("warning: %s" % record["message"])
    assert not found, "%s: %d unknown warnings, the first: %s" % (what, len(found), found[0]["message"])
    for index, (record, duration) in enumerate(blocks(h)):
        if index in judged:
            continue
        judged.add(index)
        end = e2e_steps.record_time(record)
        split = times.split(end - duration / 1000.0, end)
        if split is None:
            h.log("%s: a block of %d ms at %s, the thread's times not sampled" % (what, duration, record["time"]))
            continue
        work, queued = split
        h.log("%s: a block of %d ms at %s: %d ms of the thread's own work, %d ms waiting for a processor, "
              "%d ms otherwise" % (what, duration, record["time"], work, queued, max(0, duration - work - queued)))
        assert work <= LONGEST_BLOCK_MS, "%s: the interface thread worked %d ms in a block of %d ms (at most %d)" % (
            what, work, duration, LONGEST_BLOCK_MS)
    longest = max((duration for _, duration in blocks(h)), default=0)
    h.log("%s: the longest block of the interface thread so far %d ms" % (what, longest))


with corvane_e2e.Harness() as h:
    account = h.scenario["accounts"][0]
    options = e2e_steps.demo_options(account["email"])
    h.log("the demo's options: %r" % options)
    h.start(options=options, password=False, environment=TEST_CAMERA)
    times = e2e_steps.ThreadTimes(h.client_pid)

    with h.step("the welcome view, then sign-in with the demo's e-mail and password"):
        h.wait_for_view("Welcome")
        title = named(h, "Welcome to Corvane", "the welcome title")
        e2e_steps.drawn_screenshot(h, "1-welcome", title)
        names_walk(h, "welcome")
        h.click("push button", "Continue")
        h.wait_for_view("Login")
        h.click("push button", "Sign in with Corvane account")
        h.click("password text", "Password")
        h.type_text(account["password"])
        h.press("Return")
        h.wait_for_view("Home")
        h.screenshot("2-home")
        names_walk(h, "home")
        checked_step(h, times, "sign-in")

    with h.step("the department's rooms, and quick setup of %r" % ROOM):
        e2e_steps.open_department(h, DEPARTMENT)
        h.screenshot("3-department")
        h.click("push button", "Join: " + ROOM)
        h.wait_for_view("QuickSetup")
        h.find("push button", "Join room")
        h.screenshot("4-quick-setup")
        names_walk(h, "quick setup")
        checked_step(h, times, "quick setup")

    with h.step("the background blur chosen in quick setup, on the learned filter"):
        # The select is called by what it chooses; the effect it shows ("Virtual backgrounds") is its value.
        h.click_on(named(h, "Camera effects", "the camera effects select"))
        h.click("push button", "Blur")
        h.wait_for_record("background blur chosen: 2")
        h.screenshot("5-quick-setup-blur")
        # The menu stays open after a choice and covers the view until closed.
        h.press("Escape")
        checked_step(h, times, "the blur")

    with h.step("the stage with the participants"):
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        h.find("push button", "Leave room")
        h.screenshot("6-stage")
        names_walk(h, "the stage")
        checked_step(h, times, "the join")

    with h.step("the group chat: a message sent and one received"):
        e2e_steps.toggle_panel(h, "Group chat")
        field = ("text", "Write message to group")
        h.click(*field)
        h.wait_until(lambda: "focused" in h.find(*field).states, "the keyboard focus in the chat's field")
        h.type_text("Good morning")
        h.press("Return")
        h.wait_until(lambda: any(c.get("text") == "Good morning" for c in h.records()["chats"]),
                     "the message at the platform")
        sender = next(p for p in next(r for r in h.scenario["rooms"] if r["name"] == ROOM)["participants"])
        h.platform("chat", room=next(r["id"] for r in h.scenario["rooms"] if r["name"] == ROOM),
                   participant=sender["id"], text="Morning! Ready when you are.")
        named(h, "Morning! Ready when you are.", "the received message")
        h.screenshot("7-chat")
        names_walk(h, "the chat")
        checked_step(h, times, "the chat")

    with h.step("the participant list"):
        e2e_steps.toggle_panel(h, "Participant list")
        h.screenshot("8-participants")
        names_walk(h, "the participant list")
        checked_step(h, times, "the participant list")

    with h.step("leaving the room, the settings sidebar at home, and closing the window"):
        e2e_steps.leave_room(h)
        h.click("push button", "Settings")
        named(h, "Open: General", "the settings' general entry")
        h.screenshot("9-settings")
        names_walk(h, "the settings sidebar")
        checked_step(h, times, "the settings")
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
        checked_step(h, times, "the end")
