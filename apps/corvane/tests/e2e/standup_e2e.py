"""The assembled client from sign-in to the stage, as a user sees it, against the
example scenario standup.json: the login form, the home view with the company's
rooms, quick setup of "Daily standup", the stage with a live tile per
participant (one of them through the relay), a signalling drop the client
recovers from by itself, and an orderly end on SIGTERM. Pictures of each view
in the test's folder, pixel checks of the login view (against a reference) and
of the stage (video moves inside the tiles only), the platform's records and
the participants' tones in the speakers. The client's CPU time and resident
memory over ten seconds on the stage are reported as a baseline, and so are
the times from the click on "Join room" to each tile's first decoded frame
handed to its video output, with what the stage waited for on the way (both
from the client's debug log)."""

import datetime
import os
import re
import time

import corvane_e2e
import e2e_steps
from e2e_steps import open_department

ROOM = "standup"
ROOM_NAME = "Daily standup"
MICROPHONE = 1000
# The platform's sign-in choices lead to this form; the login picture is compared with its reference.
LOGIN_REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "references", "standup_login.png")
LOGIN_TOLERANCE = 1.5
ON_STAGE_SECONDS = 10
# The tile's spinner while its video stream connects.
CONNECTING_VIDEO = "The connection to the video stream is established."
# A tile as assistive technology sees it, and the width of the talking frame around it.
TILE_ROLE = "image"
TALKING_FRAME = 4
started = time.monotonic()
# The client's debug records that tell what the stage waits for, in order.
STAGE_WAITS = ("viewState changed", "view waits for its load delay", "view created",
               "stage grid waits for the rest of the stage", "creating new video network stream",
               "creating new skarn downstream", "created network stream", "skarn stream connects after its delay",
               "connecting to media service", "first video frame handed to its output")
# The fields of those records that say what was waited for.
WAIT_FIELDS = ("new", "connectsInMs", "host", "width", "height")
RECORD_LINE = re.compile(r"^(?:\x1b\[[0-9;]*m)*(INFO|WARN|ERRO|CRIT|DEBU|TRAC)(?:\x1b\[[0-9;]*m)*\[([^\]]*)\] (.*)$")
ESCAPES = re.compile(r"\x1b\[[0-9;]*m")


def showing(h, condition):
    return [o for o in h.accessible_objects() if "showing" in o.states and condition(o)]


def shown(h, condition, what, timeout=corvane_e2e.DEFAULT_TIMEOUT):
    """The first showing object that meets |condition|."""
    return h.wait_until(lambda: next(iter(showing(h, condition)), None), what, timeout)


def tile(h, name):
    """The one showing participant tile named |name| (the tile names itself after its participant)."""
    found = h.wait_until(lambda: [o for o in showing(h, lambda o: o.name == name and o.role == TILE_ROLE)] or None,
                         "the tile of %r" % name)
    assert len(found) == 1, "%d tiles are named %r" % (len(found), name)
    return found[0]


def grown(box, by=TALKING_FRAME):
    """|box| widened on every side by the talking frame drawn around a tile."""
    x, y, width, height = box
    return (x - by, y - by, width + 2 * by, height + 2 * by)


def names_walk(h, view):
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def no_busy_indicator(h, view):
    busy = showing(h, lambda o: o.role == "progress bar")
    assert not busy, "%s: a busy indicator shows: %s" % (view, "; ".join(b.describe() for b in busy))


def stage_waits(h, since):
    """The client's debug records of what the stage waited for after |since| (seconds since the epoch):
    (seconds after |since|, message, its words and the fields that say what was waited for)."""
    found = []
    with open(os.path.join(h.folder, "client.log"), encoding="utf-8", errors="replace") as file:
        for line in file:
            match = RECORD_LINE.match(line.rstrip("\n"))
            if not match:
                continue
            text = ESCAPES.sub("", match.group(3))
            message = next((m for m in STAGE_WAITS if text.startswith(m)), None)
            if not message:
                continue
            at = datetime.datetime.strptime(match.group(2), "%Y-%m-%d %H:%M:%S.%f")
            at = at.replace(tzinfo=datetime.timezone.utc).timestamp()
            if at >= since - 0.001:
                words, _, fields = text[len(message):].partition(" func=")
                fields = [f for f in fields.split() if f.split("=")[0] in WAIT_FIELDS]
                found.append((at - since, message, " ".join([words.strip(" :")] + fields).strip()))
    return found


def views(h):
    """The client's view states so far, in order."""
    return [r.get("new") for r in h.client_records() if r["message"] == "viewState changed"]


def cpu_seconds(pid):
    """User and system time of a process so far."""
    with open("/proc/%d/stat" % pid) as file:
        stat = file.read()
    fields = stat[stat.rfind(")") + 2:].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as file:
        for line in file:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


with corvane_e2e.Harness() as h:
    account = h.scenario["accounts"][0]
    room = next(r for r in h.scenario["rooms"] if r["id"] == ROOM)
    # The home view lists the rooms; meetings come from the meeting service, which the scenario leaves empty.
    rooms = [r["name"] for r in h.scenario["rooms"] if r["kind"] == "room"]
    participants = room["participants"]
    # The names the scenario gives for the hard cases: one outside Latin-1, one of 60 characters.
    wide = next(p["name"] for p in participants if any(ord(c) > 0xff for c in p["name"]))
    long_name = next(p["name"] for p in participants if len(p["name"]) == 60)
    # Debug records: what the stage waits for is reported with the click-to-picture figure.
    h.start(sine=MICROPHONE, arguments=["--verbose"])

    with h.step("1: the silent sign-in fails, the join options lead to the login form"):
        h.wait_for_view("Login")
        option = h.find("push button", "Sign in with Corvane account")
        h.click(option.role, option.name)
        email = h.find("text", "Email")
        assert email.text() == account["email"], "the e-mail field holds %r" % email.text()
        password = h.find("password text", "Password")
        h.find("push button", "Sign in")
        errors = showing(h, lambda o: "failed" in o.name.lower() or "error" in o.role)
        assert not errors, "an error shows: %s" % "; ".join(e.describe() for e in errors)
        no_busy_indicator(h, "login")
        names_walk(h, "login")
        # The cursor blinks in the focused field: the tolerance covers it.
        picture = h.screenshot("01-login")
        difference = h.compare_picture(picture, LOGIN_REFERENCE, LOGIN_TOLERANCE)
        h.log("01-login.png differs from its reference by %.3f on average" % difference)
        assert account["password"] not in password.name and account["password"] not in password.description

    with h.step("2: signing in with the button leads home, with the company's rooms and the user"):
        h.click("push button", "Sign in")
        h.wait_for_view("Home")
        # The scenario's rooms lie in its department.
        open_department(h, "Engineering")
        for name in rooms:
            h.find("push button", "Join: " + name)
        initials = "".join(part[0] for part in account["displayName"].split())
        shown(h, lambda o: account["displayName"] in o.name or o.name == initials, "the signed-in user")
        h.wait_until(lambda: not showing(h, lambda o: o.role == "progress bar"), "the home view without a busy indicator")
        h.screenshot("02-home")
        listed = sorted({o.name[len("Join: "):] for o in showing(h, lambda o: o.role == "push button"
                                                                   and o.name.startswith("Join: "))})
        h.log("rooms in the accessible tree at the picture: %s" % listed)
        assert set(rooms) <= set(listed), listed
        names_walk(h, "home")

    with h.step("3: choosing the room leads to its quick setup"):
        h.click("push button", "Join: " + ROOM_NAME)
        h.wait_for_view("QuickSetup")
        shown(h, lambda o: ROOM_NAME in o.name and o.role != "frame", "the room's name in quick setup")
        h.find("push button", "Join room")
        h.screenshot("03-quicksetup")
        names_walk(h, "quick setup")

    with h.step("4: joining reaches the stage, and every remote participant's video comes"):
        clicked = time.time()
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        h.find("push button", "Leave room")
        h.wait_gone("push button", "Join room")
        # Live: the client asked for every participant's video, and no tile still waits for its stream.
        videos = {p["id"] for p in participants if p.get("video")}
        h.wait_until(lambda: videos <= {d["participant"] for d in h.records()["downstreams"]
                                        if d["room"] == ROOM and d["kind"] == "video"},
                     "the client's requests for the videos of %s" % sorted(videos), timeout=60)
        h.wait_until(lambda: not showing(h, lambda o: o.name == CONNECTING_VIDEO),
                     "every tile's video (no tile connecting to its stream)", timeout=60)
        assert views(h)[-1] == "Stage", "the connecting view came back: %s" % views(h)
        first = h.screenshot("04-stage")
        first_at = time.monotonic()
        time.sleep(1)
        second = h.screenshot("04b-stage", settle=0)
        h.log("the two stage pictures were taken %.2f s apart" % (time.monotonic() - first_at))
        names_walk(h, "stage")
        # Every tile is found by its participant's name; the remote pictures move inside their
        # tiles, and nothing outside the tiles changes beyond the talking frames at their edges.
        remote = {p["name"]: tile(h, p["name"]) for p in participants}
        own = tile(h, account["displayName"])
        boxes = [t.extents for t in remote.values()]
        waits = stage_waits(h, clicked)
        h.log("what the stage waited for (s after the click on \"Join room\"):\n    %s" % "\n    ".join(
            "%.3f %s %s" % wait for wait in waits))
        frames = [at for at, message, _ in waits if message == "first video frame handed to its output"]
        h.log("click on \"Join room\" to each tile's first decoded frame on its output: %s (%d videos)" %
              (", ".join("%.2f s" % at for at in frames), len(videos)))
        inside, changed, box = h.picture_changes(first, second, boxes + [grown(own.extents)])
        for (name, item), share in zip(remote.items(), inside):
            h.log("tile %r at %s: %.1f %% of its pixels changed in a second" % (name, item.extents, 100 * share))
            assert share > 0.05, "the video of %r did not move in its tile %s" % (name, item.extents)
        h.log("outside the tiles %d pixels changed, within %s" % (changed, box))
        _, outside, _ = h.picture_changes(first, second, [grown(b) for b in boxes] + [grown(own.extents)])
        assert outside == 0, "%d pixels outside the tiles and their frames changed" % outside

    with h.step("the platform's records: the sign-in, the join, a request per remote stream"):
        records = h.records()
        assert any(s.get("email") == account["email"] for s in records["signIns"]), records["signIns"]
        joined = [j for j in records["joins"] if j.get("room") == ROOM and j.get("accepted")]
        assert joined and joined[0]["user"] == account["userId"], records["joins"]
        remote = {(p["id"], kind) for p in participants for kind, key in (("audio", "audio"), ("video", "video"))
                  if p.get(key)}

        def requested():
            found = {(d["participant"], d["kind"]): d for d in h.records()["downstreams"] if d["room"] == ROOM}
            return found if set(found) >= remote else None
        downstreams = h.wait_until(requested, "a downstream request for every remote stream", timeout=60)
        h.log("downstream requests: %s" % sorted("%s %s via %s: %d" % (d["participant"], d["kind"], d["via"],
                                                                         d["requests"]) for d in downstreams.values()))
        assert set(downstreams) == remote, "streams asked for that no participant sends: %s" % (set(downstreams) - remote)
        relayed = [p["id"] for p in participants if p.get("via") == "relay"]
        assert all(downstreams[(p, "video")]["via"] == "relay" for p in relayed), downstreams
        # A stream asked for again after the client lost its media connection (on a machine that
        # stalls for seconds, QUIC's idle time-out or the stream's watchdog ends it) is its
        # reconnection, not a second request.
        losses = sum(1 for r in h.client_records() if r["message"] in (
            "QUIC connection shutdown by transport", "watchdog timer triggered", "connection timed out"))
        many = [d for d in downstreams.values() if not 1 <= d["requests"] <= 1 + losses]
        assert not many, "streams asked for more than once (%d lost media connections): %s" % (losses, many)

    with h.step("the platform decodes the client's microphone at the sine's frequency"):
        # The client joins with its microphone off; the user switches it on.
        microphone = h.find("check box", "Microphone")
        if "checked" not in microphone.states:
            h.click("check box", "Microphone")
        h.wait_until(lambda: "checked" in h.find("check box", "Microphone").states, "the microphone on")
        frequency = h.wait_until(
            lambda: next((u.get("frequency") for u in h.records()["upstreams"]
                          if u["kind"] == "audio" and u.get("decodedFrames", 0) > 50
                          and abs(u.get("frequency", 0) - MICROPHONE) <= 25), None),
            "the client's audio upstream at %d Hz" % MICROPHONE, timeout=60)
        h.log("decoded upstream frequency: %.1f Hz" % frequency)

    with h.step("the speakers carry the tone of each participant who sends sound"):
        tones = [p["audio"] for p in participants if p.get("audio")]

        def tones_heard():
            # Talk spurts of two seconds on, one off: six seconds hold each tone.
            samples = h.record_sink(6)
            powers = {f: h.tone_power(samples, f) for f in tones + [MICROPHONE, 1500]}
            h.log("tone power in the sink's monitor: %s" % {f: "%.2e" % p for f, p in powers.items()})
            return all(powers[f] > 1e-5 and powers[f] > 100 * powers[1500] for f in tones)
        try:
            h.wait_until(tones_heard, "the participants' tones %s in the sink" % tones, timeout=60, interval=0)
        except corvane_e2e.StepFailed:
            # Whether the client's stream reached the sound server, corked or not, and at what volume.
            h.log("the sound server's playback streams:\n" + h.pactl("list", "sink-inputs"))
            h.log("the sound server's sinks:\n" + h.pactl("list", "sinks"))
            raise

    with h.step("ten seconds on the stage: the client's CPU time and resident memory"):
        pid = h.client_pid
        cpu_before, wall_before = cpu_seconds(pid), time.monotonic()
        rss_samples = []
        while time.monotonic() - wall_before < ON_STAGE_SECONDS:
            rss_samples.append(resident_kib(pid))
            time.sleep(0.5)
        cpu = cpu_seconds(pid) - cpu_before
        wall = time.monotonic() - wall_before
        h.log("on the stage for %.1f s: CPU %.2f s (%.0f %% of a core), resident memory %d-%d MiB" %
              (wall, cpu, 100 * cpu / wall, min(rss_samples) // 1024, max(rss_samples) // 1024))

    with h.step("a dropped signalling connection: the client reconnects by itself and returns to the stage"):
        before = len(views(h))
        h.platform("drop", room=ROOM)
        h.wait_until(lambda: "Connecting" in views(h)[before:], "the connecting view after the drop")
        h.wait_until(lambda: views(h)[-1] == "Stage", "the stage again after the drop")
        h.find("push button", "Leave room")
        rejoined = [j for j in h.records()["joins"] if j.get("room") == ROOM and j.get("accepted")]
        assert len(rejoined) == 2, "the client did not join once more: %r" % rejoined
        h.wait_until(lambda: not showing(h, lambda o: o.name == CONNECTING_VIDEO),
                     "every tile's video again (no tile connecting to its stream)", timeout=60)
        again = h.screenshot("05-stage-after-drop")
        time.sleep(1)
        later = h.screenshot("05b-stage-after-drop", settle=0)
        _, changed, box = h.picture_changes(again, later, [])
        h.log("after the drop the stage changes in %d pixels within %s in a second" % (changed, box))
        assert changed > 10000, "the videos did not come back after the drop"

    with h.step("5: SIGTERM ends the client in order, and then the platform"):
        code = h.terminate_client()
        assert code == 0, "the client ended with %d" % code
        h.wait_for_record("about to leave main()", timeout=1, retVal="0")
        code = h.stop_platform()
        assert code == 0, "the platform ended with %d" % code
        h.log("run time: %.1f s" % (time.monotonic() - started))
