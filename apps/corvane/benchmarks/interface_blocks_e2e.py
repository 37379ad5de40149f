"""The interface thread's longest block in each of the ordinary steps a user
takes, in the optimised client that trusts the local test platform, against a
one-text window's first frame (the time from its start to its first swapped
frame, the least a Qt Quick window costs).

The steps: quick setup opening (from "Join:" at home until the view is in
the accessible tree), the camera effects select's first opening in quick
setup, the join (from "Join room" to the stage), the stage header's "Secondary menu" (its "⋯")
menu with the window at 800x600, and the settings overlay's first
opening (from "Settings" at home to its first page). Each round starts a client
afresh (new data, config and cache folders) with the test camera. A step's
figure is the longest time the client's main thread stayed away from its event
loop during the step, as the loop probe preloaded into it measures (from 20 ms;
0 where no stretch was that long), and beside it the longest of the client's
own block records ("main thread block; duration: N ms", from its lag
detector, which records blocks of 250 ms and more while the window is active;
0 where none came). Printed: each round, then for each step the medians over
the rounds with the highest in brackets, and the probe's ratio to the one-text
window's first frame.

Arguments: [rounds] (default 3)."""

import functools
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

import corvane_e2e
import e2e_steps

DEPARTMENT = "Engineering"
ROOM = "Daily standup"
TEST_CAMERA = {"CORVANE_TEST_CAMERA": "handler"}
STEPS = ("quick setup opening", "the effects select", "the join", "the header's menu at 800x600",
         "the settings overlay's first opening")
BLOCK = re.compile(r"^main thread block; duration: (\d+)ms$")


def blocks(h):
    return [int(m.group(1)) for m in (BLOCK.match(r["message"]) for r in h.client_records()) if m]


def stretches(probe_file):
    """The loop probe's stretches away from the event loop: (end, length) in milliseconds."""
    try:
        with open(probe_file) as lines:
            return [tuple(int(field) for field in line.split()) for line in lines if len(line.split()) == 2]
    except FileNotFoundError:
        return []


class Step:
    """The longest stretch away from the loop that ended between entering and
    leaving, and the longest block the client recorded meanwhile."""

    def __init__(self, h, figures, probe_file, name):
        self.h, self.figures, self.name, self.probe_file = h, figures, name, probe_file

    def __enter__(self):
        self.before = len(blocks(self.h))
        self.started = time.monotonic() * 1000
        return self

    def __exit__(self, kind, value, trace):
        if kind is None:
            ended = time.monotonic() * 1000
            # Both report a block once the thread runs again: a moment for the last one.
            time.sleep(0.5)
            longest = max((length for end, length in stretches(self.probe_file) if self.started <= end <= ended),
                          default=0)
            self.figures[self.name] = (longest, max(blocks(self.h)[self.before:], default=0))
        return False


def one_round(h, number):
    figures = {}
    if h._client is not None and h._client.poll() is None:
        h.terminate_client()
    shutil.rmtree(os.path.join(h.runtime, "client"), ignore_errors=True)
    probe_file = os.path.join(h.runtime, "loop-probe-%d.txt" % number)
    h.start_client(environment=dict(TEST_CAMERA, LD_PRELOAD=os.environ["CORVANE_LOOP_PROBE"],
                                    CORVANE_LOOP_PROBE_FILE=probe_file))
    step = functools.partial(Step, h, figures, probe_file)
    e2e_steps.sign_in(h)
    # The detector starts two seconds after the window's start-up.
    time.sleep(3)
    e2e_steps.open_department(h, DEPARTMENT)
    with step("quick setup opening"):
        h.click("push button", "Join: " + ROOM)
        h.wait_for_view("QuickSetup")
        h.find("push button", "Join room")
        time.sleep(1.5)
    with step("the effects select"):
        h.click_on(e2e_steps.named(h, "Camera effects", "the camera effects select"))
        h.find("push button", "Blur")
        time.sleep(1)
    h.press("Escape")
    h.wait_gone("push button", "Blur")
    with step("the join"):
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        h.find("push button", "Leave room")
        time.sleep(1.5)
    e2e_steps.window_size(h, 800, 600)
    time.sleep(1)
    with step("the header's menu at 800x600"):
        h.click("check box", "Secondary menu")
        time.sleep(1)
    h.press("Escape")
    e2e_steps.window_size(h, 1088, 870)
    time.sleep(1)
    e2e_steps.leave_room(h)
    h.wait_for_view("Home")
    with step("the settings overlay's first opening"):
        h.click("push button", "Settings")
        e2e_steps.named(h, "Open: General", "the settings' general entry")
        time.sleep(1)
    return figures


def one_text_first_frame_ms(program):
    """From the one-text window's start to its first swapped frame, in milliseconds."""
    started = time.monotonic_ns()
    done = subprocess.run([program], capture_output=True, text=True, timeout=60,
                          env=dict(os.environ, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "xcb")))
    match = re.search(r"first frame swapped (\d+)", done.stdout)
    if not match:
        raise RuntimeError("the one-text window printed no first frame: %r %r" % (done.stdout, done.stderr))
    return (int(match.group(1)) - started) / 1e6


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    reference_program = os.environ["CORVANE_ONE_TEXT_WINDOW"]
    results = {name: [] for name in STEPS}
    references = []
    with corvane_e2e.Harness() as h:
        h.start_sound()
        h.start_accessibility_bus()
        h.start_window_manager()
        h.start_platform()
        for number in range(1, rounds + 1):
            references.append(one_text_first_frame_ms(reference_program))
            with h.step("round %d" % number):
                figures = one_round(h, number)
            for name in STEPS:
                results[name].append(figures.get(name, (0, 0)))
            h.log("round %d: %s; the one-text window's first frame %.0f ms (load %.1f)" % (
                number, ", ".join("%s %d ms (recorded %d ms)" % ((name,) + figures.get(name, (0, 0)))
                                  for name in STEPS), references[-1], os.getloadavg()[0]))
        h.terminate_client()
    reference = statistics.median(references)
    print("the interface thread's longest block per step, median of %d rounds [highest]: the time away from "
          "the event loop (from 20 ms; 0: none) and the client's own records (from 250 ms; 0: none)" % rounds)
    print("the one-text window's first frame: %.0f ms" % reference)
    for name in STEPS:
        away = [figure[0] for figure in results[name]]
        recorded = [figure[1] for figure in results[name]]
        print("  %-40s %6.0f ms [%4d]  %5.2f x the one-text window's first frame; recorded %4.0f ms [%4d]" % (
            name, statistics.median(away), max(away), statistics.median(away) / reference,
            statistics.median(recorded), max(recorded)))


main()
