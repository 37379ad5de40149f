"""The assembled stage as a user sees it, in "Stage room" (stage_view.json): a
moderator and eight more participants sending video, and one who joins later.
The gallery shows every picture moving inside its tile; the moderator's
invisible "🎉" pours confetti over the stage, which is gone a few seconds later;
a participant joining and leaving plays the join and the leave sound into the
null sink; the group chat opened from the header's secondary menu pushes the
tiles aside, floats over them once the window is 700 pixels wide, and a click
beside it closes it. With reaction particles on and the speaker view chosen in
the settings file, a participant's reaction rises over the speaker view with her
name. The accessible-name walk finds nothing unnamed on the stage. The client's
resident memory with nine videos on the stage is logged."""

import math
import time

import corvane_e2e
import e2e_steps

ROOM = "stage"
ROOM_NAME = "Stage room"
MODERATOR = "p-mod"
LATECOMER = "p-late"
SPEAKER_VIEW = 1
NARROW = 700
# A join or leave sound: louder than this over SOUND_SPAN seconds from its start, which may come up
# to SOUND_WAIT seconds after the room's change. (The client takes the change in, waits 200 ms for
# more and starts a player: 0.2 s here, but a loaded run once heard nothing for 2.5 s.)
SOUND_LEVEL = 0.001
SOUND_SPAN = 2.5
SOUND_WAIT = 8
TILE_ROLE = "image"
CONNECTING_VIDEO = "The connection to the video stream is established."
# The reacting participant, and the text colour of her name's pill (the user colour her id
# gives); a name of a dozen letters has some hundred pixels of it. Before her reaction the
# stage has next to none: a pixel or two where a thumbnail's scaled colour bars blend into it.
REACTING = "p-bea"
NAME_COLOUR = (0xbe, 0x18, 0x5d)
NAME_PIXELS = 30
STRAY_NAME_PIXELS = 5
CHAT_FIELD = ("text", "Write message to group")


def showing(h, condition):
    return [o for o in h.accessible_objects() if "showing" in o.states and condition(o)]


def tiles(h, names):
    """The showing tiles of |names| (a tile names itself after its participant), once each has one."""
    def found():
        boxes = {}
        for o in showing(h, lambda o: o.role == TILE_ROLE and o.name in names):
            x, y, width, height = o.extents
            if width > 0 and height > 0:
                boxes[o.name] = o.extents
        return boxes if len(boxes) == len(names) else None
    return h.wait_until(found, "the tiles of %s" % sorted(names), timeout=60)


def speaker_view_tiles(h):
    """The boxes of every showing tile of the speaker view, the speaker's and the strip's, once the
    large one has been laid out (the largest box at least a quarter of the window's width)."""
    def found():
        boxes = [o.extents for o in showing(h, lambda o: o.role == TILE_ROLE and o.name in senders)
                 if o.extents[2] > 0 and o.extents[3] > 0]
        return boxes if boxes and max(w for _, _, w, _ in boxes) > frame_box(h)[2] // 4 else None
    return h.wait_until(found, "the speaker view's tiles", timeout=60)


def name_pixels(h, path):
    """How many pixels of |path| have (nearly) the colour of the reacting participant's name."""
    return int(h._picture_tool("count", path, *NAME_COLOUR)[1])


def frame_box(h):
    frame = h.wait_until(lambda: next((o for o in h.accessible_objects() if o.role == "frame"), None),
                         "the client's window")
    return frame.extents


def grown(box, by=4):
    x, y, width, height = box
    return (x - by, y - by, width + 2 * by, height + 2 * by)


def outside_changes(h, first, second, boxes):
    """The pixels that differ between two pictures outside |boxes| (and their edges)."""
    _, changed, box = h.picture_changes(first, second, [grown(b) for b in boxes])
    return changed, box


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0


def sound_around(h, action):
    """The null sink's loudness before |action| (its first 0.4 s); and over SOUND_SPAN seconds from
    the first tenth of a second with any sound in the SOUND_WAIT seconds after it, with how long
    after the action that came (None, and the loudness from the action on, where none came)."""
    rate = 48000
    samples = e2e_steps.record_around(h, "null.monitor", 0.5 + SOUND_WAIT + SOUND_SPAN, action, lead=0.5)
    silence = rms(samples[:int(0.4 * rate)])
    after = samples[int(0.5 * rate):]
    tenth = rate // 10
    start = next((i for i in range(0, int(SOUND_WAIT * rate), tenth) if rms(after[i:i + tenth]) > SOUND_LEVEL), None)
    if start is None:
        return silence, rms(after[:int(SOUND_SPAN * rate)]), None
    return silence, rms(after[start:start + int(SOUND_SPAN * rate)]), start / rate


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as file:
        for line in file:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def chat_button(h):
    """The header's group-chat button, whatever role its toggle has."""
    return e2e_steps.named(h, "Group chat", "the header's group chat button")


def enter(h):
    e2e_steps.join_room_stage(h, ROOM_NAME)
    h.wait_until(lambda: len({d["participant"] for d in h.records().get("downstreams", [])
                              if d["room"] == ROOM and d["kind"] == "video"}) >= len(senders),
                 "the client's requests for the %d videos" % len(senders), timeout=90)
    h.wait_until(lambda: not showing(h, lambda o: o.name == CONNECTING_VIDEO),
                 "every tile's video (no tile connecting to its stream)", timeout=90)


with corvane_e2e.Harness() as h:
    room = next(r for r in h.scenario["rooms"] if r["id"] == ROOM)
    senders = {p["name"] for p in room["participants"] if p.get("video")}
    h.start(arguments=["--skipquicksetup", "--verbose"])

    with h.step("the gallery shows every participant's picture, moving inside its tile"):
        enter(h)
        h.find("check box", "Microphone")
        h.find("push button", "Leave room")
        boxes = tiles(h, senders)
        first = h.screenshot("1-gallery")
        time.sleep(1)
        second = h.screenshot("1b-gallery", settle=0)
        inside, _, _ = h.picture_changes(first, second, list(boxes.values()))
        for (name, box), share in zip(boxes.items(), inside):
            h.log("tile %r at %s: %.1f %% of its pixels changed in a second" % (name, box, 100 * share))
            assert share > 0.05, "the video of %r did not move in its tile %s" % (name, box)
        changed, where = outside_changes(h, first, second, boxes.values())
        h.log("outside the tiles %d pixels changed, within %s" % (changed, where))
        assert changed == 0, "%d pixels outside the tiles changed, within %s" % (changed, where)
        e2e_steps.names_walk(h, "the stage")

    with h.step("nine videos on the stage: the client's resident memory over five seconds"):
        samples = []
        started = time.monotonic()
        while time.monotonic() - started < 5:
            samples.append(resident_kib(h.client_pid))
            time.sleep(0.5)
        h.log("resident memory with %d videos on the stage: %d-%d MiB" %
              (len(senders), min(samples) // 1024, max(samples) // 1024))

    with h.step("the moderator's invisible confetti pours over the stage and is gone a few seconds later"):
        before = h.screenshot("2a-before-confetti", settle=0)
        h.platform("reaction", room=ROOM, participant=MODERATOR, reaction="🎉", invisible=True)

        # The confetti falls from above the stage for a good three seconds: on a loaded machine
        # it may still be a few flakes at the top in a picture taken a fixed time after the
        # trigger, so the screen is watched until it has come down over the stage (one program
        # grabbing again and again: a program started per picture may miss it altogether).
        found, grabs = h.watch_changes(before, "2-confetti", 10, 200, [grown(b) for b in boxes.values()])
        for changed, where, at in grabs[-5:]:
            h.log("%.1f s into the watch (picture %d) %d pixels outside the tiles changed, within %s" % (
                at, len(grabs), changed, where))
        assert found, "confetti over the stage (more than 200 pixels changed outside the tiles) did not come " \
                      "within 10 s of the trigger (%d pictures)" % len(grabs)

        def gone():
            a = h.screenshot("2b-after-confetti", settle=0)
            time.sleep(0.5)
            b = h.screenshot("2c-after-confetti", settle=0)
            return outside_changes(h, a, b, boxes.values())[0] == 0
        h.wait_until(gone, "the confetti gone", timeout=30, interval=1)
        messages = [m for m in h.records().get("chat", []) if m.get("room") == ROOM]
        h.log("chat records of the room: %d" % len(messages))

    with h.step("a participant joining plays the join sound, leaving the leave sound"):
        for command in ("join", "leave"):
            silence, sound, at = sound_around(h, lambda: h.platform(command, room=ROOM, participant=LATECOMER))
            h.log("null sink loudness around the %s: %.5f before, %.5f after, from %s s after the command"
                  % (command, silence, sound, "%.1f" % at if at is not None else "-"))
            assert sound > SOUND_LEVEL and sound > 10 * silence, "no %s sound in %d s (%.5f after, %.5f before)" % (
                command, SOUND_WAIT, sound, silence)
            time.sleep(1)

    with h.step("the group chat from the secondary menu pushes the tiles aside"):
        h.click_on(chat_button(h))
        field = h.find(*CHAT_FIELD, timeout=30)
        panel_left = field.extents[0]
        pushed = tiles(h, senders)
        right = max(x + width for x, _, width, _ in pushed.values())
        h.log("the panel's field starts at x %d; the tiles end at x %d" % (panel_left, right))
        assert right <= panel_left, "a tile reaches under the pushing panel: %s" % pushed
        h.screenshot("3-pushing-panel")

    with h.step("at 700 pixels wide the panel floats over the tiles, and a click beside it closes it"):
        height = frame_box(h)[3]
        e2e_steps.window_size(h, NARROW, height)
        field = h.find(*CHAT_FIELD, timeout=30)
        x, y, _, _ = frame_box(h)

        def covered():
            found = tiles(h, senders)
            return found if max(bx + bw for bx, _, bw, _ in found.values()) > field.extents[0] else None
        h.wait_until(covered, "tiles under the floating panel", timeout=30)
        h.screenshot("4-narrow-floating-panel")
        e2e_steps.names_walk(h, "the narrow stage with the panel")
        # Beside the panel, in the middle of the stage's left part.
        h.move_pointer(x + field.extents[0] // 4, y + height // 2)
        h._xdotool("click", "1")
        h.wait_gone(*CHAT_FIELD, timeout=30)

    with h.step("the client ends from the room"):
        code = h.terminate_client()
        assert code == 0, "the client ended with %d" % code

    with h.step("with reaction particles on, a participant's reaction rises over the speaker view"):
        e2e_steps.store_settings(h, ShowUserReactionParticles=True, StageLayout=SPEAKER_VIEW)
        h.start_client(arguments=["--skipquicksetup", "--verbose"])
        enter(h)
        # The large speaker tile and the strip's.
        shown = speaker_view_tiles(h)
        h.log("the speaker view's %d tiles: %s" % (len(shown), shown))
        h.screenshot("5-speaker-view")
        e2e_steps.names_walk(h, "the speaker view")
        # Her name in its pill rises over the tiles, whose videos move: the picture is searched
        # for its colour, of which the stage has next to none before. Her tile shows her badge,
        # her initials in that colour, until her video's first picture comes, which on a loaded
        # machine can be seconds after the tiles are laid out: the picture before is taken again
        # until the badge has gone.
        def quiet():
            before = h.screenshot("5a-before-reaction", settle=0)
            pixels = name_pixels(h, before)
            h.log("before the reaction %d pixels in the colour of Bea's name" % pixels)
            return (pixels,) if pixels <= STRAY_NAME_PIXELS else None
        stray, = h.wait_until(quiet, "at most %d pixels in the colour of Bea's name before her reaction (her "
                              "video shown)" % STRAY_NAME_PIXELS, timeout=30, interval=0.5)

        h.platform("reaction", room=ROOM, participant=REACTING, reaction="std:thumbs_up")
        sent = time.monotonic()

        # The picture and the pill rise from the stage's bottom edge for 3.6 s: pictures are
        # taken until her name shows.
        def rising():
            during = h.screenshot("6-reaction", settle=0)
            pixels = name_pixels(h, during)
            h.log("%.1f s after the reaction %d pixels in the colour of Bea's name" % (
                time.monotonic() - sent, pixels))
            return pixels > stray + NAME_PIXELS
        h.wait_until(rising, "Bea's name rising (more than %d pixels in its colour)" % (stray + NAME_PIXELS),
                     timeout=6, interval=0.1)
        e2e_steps.leave_and_close(h)
