"""Another participant's recording, seen by the client: the platform's capture
command starts it, the main window's title (its accessible name) gains the red
circle, the participant's tile shows the recording badge, and the started sound
reaches the speaker; stopping it takes the circle away and plays the stopped
sound."""

import corvane_e2e
import e2e_steps

ROOM = "Studio"
RECORDER = "p-bea"
CIRCLE = "\U0001F534"


def titles(h):
    return [o.name for o in h.accessible_objects() if o.role == "frame" and "showing" in o.states]


def circled(h):
    return any(name.startswith(CIRCLE) for name in titles(h))


def energy(samples):
    """The mean energy of the loudest half second of |samples| (however long the recording ran)."""
    span = 24000
    return max(sum(sample * sample for sample in samples[i:i + span]) / span
               for i in range(0, max(len(samples) - span, 0) + 1, span // 4))


with corvane_e2e.Harness() as h:
    h.start_sound()
    h.start_accessibility_bus()
    h.start_window_manager()
    h.start_platform()
    h.start_client(environment={"CORVANE_TEST_FRAME_ITEMS": "recordingBadge"})

    with h.step("the client joins the room of three participants sending video"):
        e2e_steps.join_stage_with_video(h, ROOM)
        assert not circled(h), "the title carries the circle before anyone records: %s" % titles(h)
        h.screenshot("1-stage")

    with h.step("a participant's recording circles the title, badges the tile and plays the started sound"):
        quiet = h.record_sink(1.5)
        # The sound comes with the circle: recorded until 3.5 s after the title has it.
        samples = e2e_steps.record_around(
            h, "null.monitor", 4, lambda: h.platform("capture", room="studio", participant=RECORDER, recording=True),
            until=lambda: circled(h), what="the red circle in the window's title", timeout=30)
        h.wait_for_record("test frame shows item", name="recordingBadge", timeout=30)
        h.log("title: %s" % titles(h))
        h.log("energy before %.8f, with the sound %.8f" % (energy(quiet), energy(samples)))
        assert energy(samples) > 10 * energy(quiet) + 1e-7, "no started sound on the speaker"
        h.screenshot("2-stage-recording-badge")

    with h.step("stopping it takes the circle away and plays the stopped sound"):
        quiet = h.record_sink(1.5)
        samples = e2e_steps.record_around(
            h, "null.monitor", 4, lambda: h.platform("capture", room="studio", participant=RECORDER, recording=False),
            until=lambda: not circled(h), what="the title without the circle", timeout=30)
        h.log("energy before %.8f, with the sound %.8f" % (energy(quiet), energy(samples)))
        assert energy(samples) > 10 * energy(quiet) + 1e-7, "no stopped sound on the speaker"
        e2e_steps.leave_and_close(h)
