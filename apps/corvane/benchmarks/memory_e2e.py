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
targets, the anonymous memory each further video adds (each round's
least-squares slope over 1, 4 and 9 videos), and where the resident memory of
the last round's clients at home and with nine lay, by kind of mapping.

The clicks go through the accessible tree (the end-to-end harness), so the
client runs with its accessibility bridge on, as a screen reader's user runs
it.

Arguments: [rounds] (default 3), or "heap" [participants] (default 9): one
client to that view under heaptrack (Debian's heaptrack), settled as above,
then ended; heaptrack_print's places of the most memory at the peak go to the
output and the whole profile stays in the harness's folder (heap.gz)."""

import os
import random
import shutil
import statistics
import subprocess
import sys
import time

import corvane_e2e
import e2e_steps

CASES = (0, 1, 4, 9)
SETTLE_SECONDS = 10
SAMPLES = 5
# Targets in MiB of resident memory under the display's software renderer
# (llvmpipe, which holds the textures and its compiled shaders in the
# client): the home view, and the stage with nine.
TARGETS = {0: 240, 9: 330}
# Target in MiB of anonymous memory for each further video on the stage (a
# decoded 640x360 picture is 0.35 MB).
SLOPE_TARGET = 6
# What is read of the client: the resident set and its anonymous, file and
# shared-memory parts (/proc/PID/status), and the proportional set. Under
# memory pressure the kernel drops file pages of the program and its libraries
# first, so the resident set can shrink without the client freeing anything;
# the anonymous part is what the client itself holds.
KEYS = ("VmRSS", "RssAnon", "RssFile", "RssShmem", "Pss")
CONNECTING_VIDEO = "The connection to the video stream is established."


def status_kib(pid, key):
    with open("/proc/%d/status" % pid) as file:
        for line in file:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


def available_kib():
    with open("/proc/meminfo") as file:
        for line in file:
            if line.startswith("MemAvailable:"):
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


HEAPTRACK_PRELOAD = "/usr/lib/heaptrack/libheaptrack_preload.so"
HEAPTRACK_INTERPRET = "/usr/lib/heaptrack/libexec/heaptrack_interpret"


def fresh_client(h, environment=None):
    """Ends the running client, if any, and starts one with new folders."""
    if h._client is not None and h._client.poll() is None:
        h.terminate_client()
    shutil.rmtree(os.path.join(h.runtime, "client"), ignore_errors=True)
    h.start_client(environment=environment)


def measure(h, count, rooms, environment=None):
    """One client to the case's view; its median resident and proportional KiB."""
    with h.step("%d participants: the client to its view" % count):
        fresh_client(h, environment)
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
        samples = {key: [] for key in KEYS}
        for _ in range(SAMPLES):
            for key in KEYS:
                samples[key].append(pss_kib(h.client_pid) if key == "Pss" else status_kib(h.client_pid, key))
            time.sleep(1)
    return {key: statistics.median(values) for key, values in samples.items()}


def mib(kib):
    return kib / 1024.0


def slope(round_figures):
    """The anonymous KiB each further video adds: the least-squares line through
    one round's stage cases (1, 4 and 9 videos)."""
    points = [(count, round_figures[count]["RssAnon"]) for count in CASES if count]
    mean_x = statistics.mean(x for x, _ in points)
    mean_y = statistics.mean(y for _, y in points)
    return (sum((x - mean_x) * (y - mean_y) for x, y in points)
            / sum((x - mean_x) ** 2 for x, _ in points))


def described(figures):
    return ", ".join("%s %.1f MiB" % (key, mib(figures[key])) for key in KEYS)


def heap_profile(count):
    """One client under heaptrack to the view of |count| participants."""
    with corvane_e2e.Harness() as h:
        rooms = {len(r["participants"]): r for r in h.scenario["rooms"]}
        h.start_sound()
        h.start_accessibility_bus()
        h.start_platform()
        # heaptrack's own way: the preloaded library writes into a pipe, its
        # interpreter reads it, and the result is compressed.
        pipe = os.path.join(h.runtime, "heaptrack.fifo")
        profile = os.path.join(h.folder, "heap.gz")
        os.mkfifo(pipe)
        interpreter = h._spawn("heaptrack", ["sh", "-c", '"$0" < "$1" | gzip -c > "$2"', HEAPTRACK_INTERPRET, pipe,
                                             profile])
        figures = measure(h, count, rooms, {"LD_PRELOAD": HEAPTRACK_PRELOAD, "DUMP_HEAPTRACK_OUTPUT": pipe})
        h.log("under heaptrack, %d participants: %s" % (count, described(figures)))
        h.terminate_client(timeout=120)
        interpreter.wait(300)
    printed = subprocess.run(["heaptrack_print", "--print-peaks=1", "--peak-limit=10", "--sub-peak-limit=2",
                              "--print-allocators=0", "--print-temporary=0", "--print-leaks=0",
                              "--shorten-templates=1", "--file", profile], capture_output=True, text=True)
    print(printed.stdout)
    if printed.returncode != 0:
        print(printed.stderr)


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "heap":
        heap_profile(int(sys.argv[2]) if len(sys.argv) > 2 else 9)
        return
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
                measured = measure(h, count, rooms)
                figures[count].append(measured)
                h.log("round %d, %d participants: %s (load %.1f, memory available %.0f MiB)" % (
                    number, count, described(measured), os.getloadavg()[0], mib(available_kib())))
                if number == rounds and count in TARGETS:
                    kinds = sorted(by_mapping(h.client_pid).items(), key=lambda item: -item[1])
                    h.log("resident memory of the last round's client with %d participants by mapping, MiB:\n"
                          "    %s" % (count, "\n    ".join("%8.1f %s" % (mib(kib), kind) for kind, kib in kinds[:15])))
        h.terminate_client()

    print("\nmedians over %d rounds (lowest-highest), MiB" % rounds)
    print("%-34s" % "" + "".join(" %21s" % key for key in KEYS) + " %12s" % "RSS target")
    missed = []
    for count in CASES:
        label = "home view" if count == 0 else "stage, %d video participant%s" % (count, "" if count == 1 else "s")
        columns = ""
        for key in KEYS:
            values = [f[key] for f in figures[count]]
            columns += " %21s" % ("%.1f (%.1f-%.1f)" % (mib(statistics.median(values)), mib(min(values)),
                                                        mib(max(values))))
        target = TARGETS.get(count)
        print("%-34s%s %12s" % (label, columns, "<= %d" % target if target else ""))
        if target and mib(statistics.median([f["VmRSS"] for f in figures[count]])) > target:
            missed.append(label)
    # The slope of each round, so that a busy round shows as a spread.
    slopes = [slope({count: figures[count][index] for count in CASES}) for index in range(rounds)]
    per_video = mib(statistics.median(slopes))
    print("%-34s %21s %12s" % ("each further video (RssAnon)", "%.1f (%.1f-%.1f)" % (
        per_video, mib(min(slopes)), mib(max(slopes))), "<= %d" % SLOPE_TARGET))
    if per_video > SLOPE_TARGET:
        missed.append("each further video")
    if missed:
        print("above the target: " + ", ".join(missed))
    sys.stdout.flush()


main()
