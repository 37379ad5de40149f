"""The client at rest: signed in and idle on the home view, and there with the
settings sidebar open, every thread of the client is counted over ten seconds
and logged with its share of the wake-ups. All of the client's threads
together wake at most 20 times a second at home and 40 with the sidebar open,
besides the ticks of the main window's lag detector (a repeating 8 ms timer on
the interface thread while the window is active, 125 a second); the sound
engine's own threads (the playback devices' threads, the recording thread and
the sound server connection's main loop) wake at most 20 times a second and
the client's playback stream on the sound server is corked. In a room, where
participants' sound plays, the stream runs and the threads render. A thread's
wake-ups are its voluntary context switches (it slept, then woke), from /proc;
the log shows its forced ones too (preempted while it ran)."""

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
ENGINE_WAKES_PER_SECOND = 20
# Every thread together, at home and with the settings sidebar open, over the lag detector's ticks.
HOME_WAKES_PER_SECOND = 20
SIDEBAR_WAKES_PER_SECOND = 40
# The lag detector's timer (LagDetector.checkIntervalMs, 8 ms) runs while the main window is active.
DETECTOR_TICKS_PER_SECOND = 1000 // 8
# Playing 20 ms periods wakes a device's thread at least 50 times a second.
PLAYING_WAKES_PER_SECOND = 40
# How long the engine may take to come to rest after a view opened (the sound a
# view plays, the sidebar's slide), looked at a second at a time.
SETTLE_SECONDS = 30


def thread_switches(pid):
    """{"name (tid)": (voluntary, forced)} context switches so far of each of the client's threads."""
    counts = {}
    tasks = "/proc/%d/task" % pid
    for tid in os.listdir(tasks):
        try:
            with open(os.path.join(tasks, tid, "comm")) as file:
                name = file.read().strip()
            with open(os.path.join(tasks, tid, "status")) as file:
                fields = dict(line.split(":", 1) for line in file if "ctxt_switches" in line)
        except (FileNotFoundError, ProcessLookupError):
            continue  # a thread that ended meanwhile
        counts["%s (%s)" % (name, tid)] = (int(fields["voluntary_ctxt_switches"]),
                                          int(fields["nonvoluntary_ctxt_switches"]))
    return counts


class Wakes:
    """The context switches of each of the client's threads over |seconds|: a
    thread that started meanwhile counts from nothing; one that ended is
    named in |ended| (its last switches are lost)."""

    def __init__(self, pid, seconds):
        before = thread_switches(pid)
        time.sleep(seconds)
        after = thread_switches(pid)
        self.seconds = seconds
        self.by_thread = {name: (v - before.get(name, (0, 0))[0], f - before.get(name, (0, 0))[1])
                          for name, (v, f) in after.items()}
        self.ended = sorted(set(before) - set(after))

    def total(self):
        return sum(v + f for v, f in self.by_thread.values())

    def voluntary(self):
        return sum(v for v, _ in self.by_thread.values())

    def engine_voluntary(self):
        return sum(v for name, (v, _) in self.by_thread.items() if name.startswith(ENGINE_THREADS))

    def describe(self):
        total = self.total()
        lines = ["%d wake-ups in %.0f s (%.1f a second), %d context switches with the forced ones, by thread:"
                 % (self.voluntary(), self.seconds, self.voluntary() / self.seconds, total)]
        for name, (v, f) in sorted(self.by_thread.items(), key=lambda item: -sum(item[1])):
            if v + f:
                lines.append("  %-32s %6d (%5.1f%%; %.1f a second; %d voluntary, %d forced)"
                             % (name, v + f, 100.0 * (v + f) / max(total, 1), (v + f) / self.seconds, v, f))
        quiet = sum(1 for counts in self.by_thread.values() if not sum(counts))
        lines.append("  and %d threads that did not wake" % quiet)
        if self.ended:
            lines.append("  ended meanwhile: %s" % ", ".join(self.ended))
        return "\n".join(lines)


def at_rest(h, what):
    """The count of IDLE_SECONDS, once a second of |what| found the engine's threads within their bound (or,
    where none did, after SETTLE_SECONDS: the count then shows what keeps them awake). Logged by thread."""
    deadline = time.monotonic() + SETTLE_SECONDS
    while Wakes(h.client_pid, 1.0).engine_voluntary() > ENGINE_WAKES_PER_SECOND:
        if time.monotonic() > deadline:
            h.log("the engine's threads did not come to rest within %d s (%s)" % (SETTLE_SECONDS, what))
            break
    wakes = Wakes(h.client_pid, IDLE_SECONDS)
    h.log("%s: the client's threads: %s" % (what, wakes.describe()))
    return wakes


def assert_engine_rests(h, wakes, what):
    assert any(name.startswith(ENGINE_THREADS) for name in wakes.by_thread), "no engine thread found in the client"
    engine = wakes.engine_voluntary()
    assert engine <= ENGINE_WAKES_PER_SECOND * IDLE_SECONDS, \
        "the engine's threads woke %d times in %d s (%s): %s" % (engine, IDLE_SECONDS, what, wakes.describe())
    assert corked(h), "the client's playback streams (%s): %s" % (what, client_streams(h))


def assert_client_rests(h, wakes, bound_per_second, what):
    """Every thread of the client together within |bound_per_second|, the lag detector's ticks aside."""
    bound = (bound_per_second + DETECTOR_TICKS_PER_SECOND) * IDLE_SECONDS
    assert wakes.voluntary() <= bound, \
        "the client's threads woke %d times in %d s (%s; at most %d with the lag detector's %d a second): %s" \
        % (wakes.voluntary(), IDLE_SECONDS, what, bound, DETECTOR_TICKS_PER_SECOND, wakes.describe())


def client_streams(h):
    """The "Corked:" state of each of the client's playback streams on the sound server."""
    states = []
    for block in h.pactl("list", "sink-inputs").split("Sink Input #")[1:]:
        if 'application.name = "Corvane"' not in block:
            continue
        corked = re.search(r"Corked: (\w+)", block)
        states.append(corked.group(1) if corked else "?")
    return states


def corked(h):
    states = client_streams(h)
    return states and all(s == "yes" for s in states)


with corvane_e2e.Harness() as h:
    h.start()

    with h.step("idle on the home view: the engine's threads sleep and the playback stream is corked"):
        sign_in(h)
        h.find("list", "Rooms")
        h.wait_until(lambda: corked(h), "the client's playback streams corked at home", timeout=30)
        wakes = at_rest(h, "the home view")
        assert_engine_rests(h, wakes, "at home")
        assert_client_rests(h, wakes, HOME_WAKES_PER_SECOND, "at home")

    with h.step("in the room, where the participants' sound plays, the stream runs"):
        open_department(h, "Engineering")
        h.click("push button", "Join: " + ROOM_NAME)
        h.wait_for_view("QuickSetup")
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        h.wait_until(lambda: "no" in client_streams(h), "a running playback stream in the room", timeout=30)
        wakes = Wakes(h.client_pid, 2)
        engine = wakes.engine_voluntary()
        h.log("stage, 2 s: the engine's threads woke %d times; the client's threads: %s" % (engine, wakes.describe()))
        assert engine >= PLAYING_WAKES_PER_SECOND * 2, "the engine does not render in the room: %s" % wakes.describe()

    with h.step("back home, the settings sidebar open: the engine's threads sleep"):
        e2e_steps.leave_room(h)
        h.find("list", "Rooms")
        h.wait_until(lambda: corked(h), "the client's playback streams corked at home again", timeout=30)
        h.click("push button", "Settings")
        # The sidebar slides in: measured once its entry stands still.
        e2e_steps.standing_still(h, lambda: h.find("push button", "Show all settings"), "the settings sidebar")
        wakes = at_rest(h, "the settings sidebar")
        assert_engine_rests(h, wakes, "with the settings sidebar open")
        assert_client_rests(h, wakes, SIDEBAR_WAKES_PER_SECOND, "with the settings sidebar open")

    with h.step("closing the window"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
