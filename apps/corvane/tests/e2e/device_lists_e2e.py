"""The audio and video device lists beside the product's main window, on the
harness's PulseAudio server: the null sink and the microphone source by name,
a second null sink loaded meanwhile that appears in the list and, chosen,
takes the speaker's test tone; the volume slider moved by keys changes the
tone's level there; the microphone test records the sine source for five
seconds and plays it back; pictures of the lists in the light, dark and
accessible themes with no unnamed control."""

import datetime
import os
import re

import corvane_e2e
import e2e_steps

SINE = 1000
SECOND = "Second"
# The test call's debug records of its states.
STEP = re.compile(r"^DEBU\[([^\]]*)\] (\[RECORD\]|\[PLAY\]|\[STOP\])\s")


def radio_names(h):
    return sorted(item.name for item in h.accessible_objects()
                  if item.role == "radio button" and item.name and "showing" in item.states)


def rms(samples):
    return (sum(s * s for s in samples) / len(samples)) ** 0.5 if samples else 0.0


def tone_level(h, source, seconds=3.5):
    """The loudest sample over more than one loop of the test sound (3 s)."""
    return e2e_steps.peak(h.record_sink(seconds, source=source))


def test_call_steps(h):
    """The test call's steps in the client's log, oldest first: (message, seconds since the epoch)."""
    steps = []
    with open(os.path.join(h.folder, "client.log"), encoding="utf-8", errors="replace") as log:
        for line in log:
            match = STEP.match(line)
            if match:
                when = datetime.datetime.strptime(match.group(1), "%Y-%m-%d %H:%M:%S.%f")
                steps.append((match.group(2), when.timestamp()))
    return steps


def pictures_and_names(h, theme):
    with h.step("the lists in the %s theme, every control named" % theme):
        h.find("push button", "Test mic")
        # The pointer away from the lists, so that no tooltip covers them.
        h._xdotool("mousemove", "--sync", 10, 10)
        path = h.screenshot("device-lists-%s" % theme)
        unnamed = h.unnamed_controls()
        assert not unnamed, "controls without a name: %s" % "; ".join(u.describe() for u in unnamed)
        h.log("picture %s" % path)


with corvane_e2e.Harness() as h:
    # Verbose: the test call's steps are debug records.
    h.start(sine=SINE, arguments=["--verbose"])

    with h.step("the lists name the harness's null sink and microphone source"):
        # The first start of a client beside others on a busy machine: time enough.
        h.wait_for_view("Login", timeout=240)
        # The system's default entries can come before the devices they stand for.
        def named_entries():
            names = radio_names(h)
            found = any(n == "Null" for n in names) and any(n.endswith("/microphone.in") for n in names)
            return names if found else None
        names = h.wait_until(named_entries, "the entries of the null sink and the microphone source", timeout=120)
        h.log("device entries: %s" % names)

    pictures_and_names(h, "light")

    with h.step("a second null sink appears in the list"):
        h.pactl("load-module", "module-null-sink", "sink_name=second",
                "sink_properties=device.description=Second")
        h.find("radio button", SECOND, timeout=30)

    with h.step("choosing it moves the test tone there"):
        h.click("radio button", SECOND)
        h.wait_until(lambda: "checked" in h.find("radio button", SECOND).states, "the second sink checked")
        h.click("push button", "Test speaker")
        h.find("push button", "Stop test tone")
        on_second = tone_level(h, "second.monitor")
        on_null = tone_level(h, "null.monitor")
        h.log("test tone peak: second %.4f, null %.5f" % (on_second, on_null))
        assert on_second > 0.05, "no test tone on the chosen sink (peak %.4f)" % on_second
        assert on_null < on_second / 10, "the test tone still on the null sink (peak %.5f)" % on_null

    with h.step("the volume slider moved by keys changes the tone's level"):
        slider, (x, y, width, height) = h.place("slider", "Speaker volume")
        before = tone_level(h, "second.monitor")
        # A click on the handle's end of the track gives the slider the focus; Home is its least value.
        h._xdotool("mousemove", "--sync", x + width - 2, y + height // 2)
        h._xdotool("click", "1")
        h.press(*(["Left"] * 60))
        quieter = tone_level(h, "second.monitor")
        h.press(*(["Right"] * 40))
        louder = tone_level(h, "second.monitor")
        h.log("test tone peak: before %.4f, after 60 steps down %.4f, after 40 up %.4f" % (before, quieter, louder))
        assert quieter < before * 0.8, "the level did not fall (%.4f, then %.4f)" % (before, quieter)
        assert louder > quieter * 1.2, "the level did not rise again (%.4f, then %.4f)" % (quieter, louder)
        h.click("push button", "Stop test tone")
        h.find("push button", "Test speaker")

    with h.step("the microphone test records five seconds of the sine and plays them back"):
        button, (x, y, width, height) = h.place("push button", "Test mic")
        before = len(test_call_steps(h))
        samples = e2e_steps.record_around(h, "second.monitor", 16, lambda: h._xdotool(
            "mousemove", "--sync", x + width // 2, y + height // 2, "click", "1"), lead=0.5)
        h.wait_until(lambda: len(test_call_steps(h)) >= before + 3, "the test call's steps", timeout=120)
        steps = test_call_steps(h)[before:before + 3]
        h.log("test call steps: %s" % steps)
        assert [name for name, _ in steps] == ["[RECORD]", "[PLAY]", "[STOP]"], "the steps: %s" % steps
        assert steps[1][1] - steps[0][1] >= 4.9, "the playback began before the recording was full: %s" % steps
        # Silent on the sink while it records, then the sine for five seconds: found by its power per second,
        # wherever a busy machine put the click.
        powers = [h.tone_power(samples[second * 48000:(second + 1) * 48000], SINE) for second in range(16)]
        h.log("%d Hz power per second: %s" % (SINE, " ".join("%.2e" % p for p in powers)))
        # The voice processing moves the played-back level by ten times from one second to the next (7e-6
        # to 8e-5 seen), while the sink is silent to the last bit before and after: loud is against the
        # loudest second, not a fixed level.
        assert max(powers) > 1e-6, "no %d Hz in the playback" % SINE
        loud = [second for second, power in enumerate(powers) if power > max(powers) / 100]
        assert loud[0] >= 4, "the sine on the sink before five seconds of recording: %s" % loud
        assert all(second in loud for second in range(loud[0] + 1, loud[0] + 4)), "the playback broke off: %s" % loud
        assert len(loud) <= 7, "more than five seconds played back: %s" % loud

    with h.step("three clicks record, play before the five seconds, then stop"):
        button, (x, y, width, height) = h.place("push button", "Test mic")
        before = len(test_call_steps(h))
        # One click, then the same button twice more from the keyboard (the click gave it the focus), 1.5 s apart:
        # one call, so that a busy harness cannot stretch the gaps past the five seconds of the recording.
        h._xdotool("mousemove", "--sync", x + width // 2, y + height // 2, "click", "1",
                   "sleep", "1.5", "key", "space", "sleep", "1.5", "key", "space")
        h.wait_until(lambda: len(test_call_steps(h)) >= before + 3, "the test call's three steps", timeout=120)
        steps = test_call_steps(h)[before:before + 3]
        h.log("test call steps: %s" % steps)
        assert [name for name, _ in steps] == ["[RECORD]", "[PLAY]", "[STOP]"], "the steps: %s" % steps
        recorded = steps[1][1] - steps[0][1]
        played = steps[2][1] - steps[1][1]
        assert recorded < 4.9, "the playback began only after %.1f s, with a full recording" % recorded
        assert played < recorded, "the playback ended by itself (%.1f s of %.1f s)" % (played, recorded)
        h.find("push button", "Test mic")

    h.terminate_client()
    for theme, settings in (("dark", {"DarkTheme": True}), ("accessible", {"DarkTheme": False, "A11yTheme": True})):
        e2e_steps.store_settings(h, **settings)
        h.start_client()
        h.wait_for_view("Login", timeout=240)
        pictures_and_names(h, theme)
        h.terminate_client()
