"""The sound engine at rest: signed in and idle on the home view, the engine's
threads (the playback devices' threads, the recording thread and the sound
server connection's main loop) together wake at most 20 times a second over
ten seconds, and the client's playback stream on the sound server is corked;
in a room, where participants' sound plays, the stream runs and the threads
render. Counts of the threads' voluntary context switches, not times."""

import os
import re
import time

import corvane_e2e
import e2e_steps
from e2e_steps import open_department, sign_in

ROOM_NAME = "Daily standup"
# Thread names (as /proc shows them) of the sound engine and of libpulse's main loop under it.
ENGINE_THREADS = ("audio out", "audio record", "threaded-ml")
IDLE_SECONDS = 10
IDLE_WAKES_PER_SECOND = 20
# Playing 20 ms periods wakes a device's thread at least 50 times a second.
PLAYING_WAKES_PER_SECOND = 40


def engine_wakes(pid):
    """The voluntary context switches so far of the client's engine threads, by thread."""
    wakes = {}
    tasks = "/proc/%d/task" % pid
    for tid in os.listdir(tasks):
        try:
            with open(os.path.join(tasks, tid, "comm")) as file:
                name = file.read().strip()
            if not name.startswith(ENGINE_THREADS):
                continue
            with open(os.path.join(tasks, tid, "status")) as file:
                count = next(int(line.split()[1]) for line in file if line.startswith("voluntary_ctxt_switches:"))
        except (FileNotFoundError, ProcessLookupError):
            continue  # a thread that ended meanwhile
        wakes["%s (%s)" % (name, tid)] = count
    return wakes


def wakes_over(pid, seconds):
    """Each engine thread's wakes during |seconds| (threads present at both ends)."""
    before = engine_wakes(pid)
    time.sleep(seconds)
    after = engine_wakes(pid)
    return {name: after[name] - before[name] for name in after if name in before}


def client_streams(h):
    """The "Corked:" state of each of the client's playback streams on the sound server."""
    states = []
    for block in h.pactl("list", "sink-inputs").split("Sink Input #")[1:]:
        if 'application.name = "Corvane"' not in block:
            continue
        corked = re.search(r"Corked: (\w+)", block)
        states.append(corked.group(1) if corked else "?")
    return states


with corvane_e2e.Harness() as h:
    h.start()

    with h.step("idle on the home view: the engine's threads sleep and the playback stream is corked"):
        sign_in(h)
        h.wait_until(lambda: client_streams(h) and all(s == "yes" for s in client_streams(h)),
                     "the client's playback streams corked at home", timeout=30)
        wakes = wakes_over(h.client_pid, IDLE_SECONDS)
        total = sum(wakes.values())
        h.log("home view, %d s: the engine's threads woke %d times (%.1f a second): %s" %
              (IDLE_SECONDS, total, total / IDLE_SECONDS, wakes))
        assert wakes, "no engine thread found in the client"
        assert total <= IDLE_WAKES_PER_SECOND * IDLE_SECONDS, \
            "the engine's threads woke %d times in %d s at home: %s" % (total, IDLE_SECONDS, wakes)
        states = client_streams(h)
        assert states and all(s == "yes" for s in states), "the client's playback streams at home: %s" % states

    with h.step("in the room, where the participants' sound plays, the stream runs"):
        open_department(h, "Engineering")
        h.click("push button", "Join: " + ROOM_NAME)
        h.wait_for_view("QuickSetup")
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        h.wait_until(lambda: "no" in client_streams(h), "a running playback stream in the room", timeout=30)
        wakes = wakes_over(h.client_pid, 2)
        total = sum(wakes.values())
        h.log("stage, 2 s: the engine's threads woke %d times: %s" % (total, wakes))
        assert total >= PLAYING_WAKES_PER_SECOND * 2, "the engine does not render in the room: %s" % wakes

    with h.step("leaving the room and closing the window"):
        e2e_steps.leave_room(h)
        h.wait_for_view("Home")
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
