"""The client's memory as a user meets it: the optimised client that trusts the
local test platform, signed in and on the home view, and on the stage of a room
with 1, 4 and 9 remote participants, each sending video (the platform's moving
640x360 VP8 pictures at 15 frames a second) and a tone. Every measurement is a
client started afresh (new data, config and cache folders), and the rounds take
the four cases in a new random order each, so that a busy phase of a shared
machine falls on all of them. Once the view is reached (on the stage: every
video requested and no tile still connecting) the client settles for
SETTLE_SECONDS, then its resident set (VmRSS) and proportional set (Pss of
smaps_rollup) are read SAMPLES times a second apart; the median of those is the
case's figure for that round. Printed: each round, then for each case the
median over the rounds with the lowest and highest in brackets, against the
targets, and where the resident memory of the last round's client lay, by kind
of mapping.

The clicks go through the accessible tree (the end-to-end harness), so the
client runs with its accessibility bridge on, as a screen reader's user runs
it.

Arguments: [rounds] (default 3)."""

import os
import random
import shutil
import statistics
import sys
import time

import corvane_e2e
import e2e_steps

CASES = (0, 1, 4, 9)
SETTLE_SECONDS = 10
SAMPLES = 5
# Targets in MiB of resident memory: the home view, and the stage with nine.
TARGETS = {0: 200, 9: 300}
CONNECTING_VIDEO = "The connection to the video stream is established."


def status_kib(pid, key):
    with open("/proc/%d/status" % pid) as file:
        for line in file:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def pss_kib(pid):
    with open("/proc/%d/smaps_rollup" % pid) as file:
        for line in file:
            if line.startswith("Pss:"):
                return int(line.split()[1])
    return 0


def by_mapping(pid):
    """Resident KiB by kind of mapping: the heap, other anonymous memory, the
    program, each shared library (summed over its mappings), and the rest."""
    kinds = {}
    name = None
    with open("/proc/%d/smaps" % pid) as file:
        for line in file:
            fields = line.split()
            if not fields:
                continue
            if not fields[0].endswith(":") or "-" in fields[0]:
                name = fields[5] if len(fields) > 5 else "[anonymous]"
                continue
            if fields[0] != "Rss:":
                continue
            kib = int(fields[1])
            if name.startswith("/"):
                kind = os.path.basename(name)
                if kind.startswith("corvane"):
                    kind = "[the program]"
            else:
                kind = name
            kinds[kind] = kinds.get(kind, 0) + kib
    return kinds


def showing(h, condition):
    return [o for o in h.accessible_objects() if "showing" in o.states and condition(o)]


def fresh_client(h):
    """Ends the running client, if any, and starts one with new folders."""
    if h._client is not None and h._client.poll() is None:
        h.terminate_client()
    shutil.rmtree(os.path.join(h.runtime, "client"), ignore_errors=True)
    h.start_client()


def measure(h, count, rooms):
    """One client to the case's view; its median resident and proportional KiB."""
    with h.step("%d participants: the client to its view" % count):
        fresh_client(h)
        e2e_steps.sign_in(h)
        if count:
            room = rooms[count]
            h.click("push button", "Join: " + room["name"])
            h.wait_for_view("QuickSetup")
            h.click("push button", "Join room")
            h.wait_for_view("Stage")
            videos = {p["id"] for p in room["participants"]}
            h.wait_until(lambda: videos <= {d["participant"] for d in h.records()["downstreams"]
                                            if d["room"] == room["id"] and d["kind"] == "video"},
                         "the client's requests for the %d videos" % count, timeout=60)
            h.wait_until(lambda: not showing(h, lambda o: o.name == CONNECTING_VIDEO),
                         "every tile's video (no tile connecting to its stream)", timeout=60)
    with h.step("%d participants: settling, then %d samples" % (count, SAMPLES)):
        time.sleep(SETTLE_SECONDS)
        rss, pss = [], []
        for _ in range(SAMPLES):
            rss.append(status_kib(h.client_pid, "VmRSS"))
            pss.append(pss_kib(h.client_pid))
            time.sleep(1)
    return statistics.median(rss), statistics.median(pss)


def mib(kib):
    return kib / 1024.0


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    figures = {count: [] for count in CASES}
    with corvane_e2e.Harness() as h:
        rooms = {len(r["participants"]): r for r in h.scenario["rooms"]}
        # The harness's services; each measurement starts its own client.
        h.start_sound()
        h.start_accessibility_bus()
        h.start_platform()
        for number in range(1, rounds + 1):
            order = list(CASES)
            random.shuffle(order)
            for count in order:
                rss, pss = measure(h, count, rooms)
                figures[count].append((rss, pss))
                h.log("round %d, %d participants: RSS %.1f MiB, PSS %.1f MiB (load %.1f)" % (
                    number, count, mib(rss), mib(pss), os.getloadavg()[0]))
            if number == rounds:
                kinds = sorted(by_mapping(h.client_pid).items(), key=lambda item: -item[1])
                h.log("resident memory of the last client (%d participants) by mapping, MiB:\n    %s" % (
                    count, "\n    ".join("%8.1f %s" % (mib(kib), kind) for kind, kib in kinds[:15])))
        h.terminate_client()

    print("\nmedians over %d rounds (lowest-highest), MiB%20s %24s %8s" % (rounds, "RSS", "PSS", "target"))
    missed = []
    for count in CASES:
        rss = [r for r, _ in figures[count]]
        pss = [p for _, p in figures[count]]
        label = "home view" if count == 0 else "stage, %d video participant%s" % (count, "" if count == 1 else "s")
        target = TARGETS.get(count)
        print("%-34s %7.1f (%.1f-%.1f) %7.1f (%.1f-%.1f) %8s" % (
            label, mib(statistics.median(rss)), mib(min(rss)), mib(max(rss)), mib(statistics.median(pss)),
            mib(min(pss)), mib(max(pss)), "<= %d" % target if target else ""))
        if target and mib(statistics.median(rss)) > target:
            missed.append(label)
    if missed:
        print("RSS above the target: " + ", ".join(missed))
    sys.stdout.flush()


main()
