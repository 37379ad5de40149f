"""The audio settings page and the advanced audio page beside the product's
main window, on the harness's PulseAudio server: the page lists the microphone
source and a second source loaded with pactl; each keeps its own "Noise
cancellation"; the advanced page holds a recording stream on the chosen source
while it is shown and lets it go when left; with a pulsed 1000 Hz sine the
graph's lines move (two pictures a second apart differ there and nowhere
but in the gauges); the switch clicked is in the microphone's settings file once
the client has ended; the video page opens from its entry below the stack and
goes back. Pictures of the three pages with the accessible-name walk."""

import glob
import math
import os
import re
import time

import corvane_e2e
import e2e_steps

RATE = 48000
SECOND = "Second"
VIDEO_ENTRY = "Open: Video"
# The video page's controls with no camera (its disabled camera row leaves the accessible tree).
VIDEO_CONTROLS = [
    ("push button", "Go back"),
    ("push button", "Virtual backgrounds, Accordion menu"),
    ("push button", "Screen share bandwidth usage, Accordion menu"),
    ("push button", "Second camera quality, Accordion menu"),
    ("check box", "Improve video quality"),
    ("check box", "Mirror my video for me"),
]
WINDOW = "Corvane audio pages"
# The document's gauges and graph, inside its window.
GAUGES = (440, 40, 400, 120)
GRAPH = (440, 160, 400, 120)


def pulsed_sine(frequency=1000, on=0.35, off=0.35, amplitude=0.5):
    """A sine that sounds for |on| s and rests for |off| s, as one loop."""
    loud = [amplitude * math.sin(2 * math.pi * frequency * i / RATE) for i in range(int(on * RATE))]
    return loud + [0.0] * int(off * RATE)


def microphone_entry(name):
    return name.endswith("/microphone.in") or name == "microphone"


def radio_names(h):
    return sorted(item.name for item in h.accessible_objects()
                  if item.role == "radio button" and item.name and "showing" in item.states)


def checked(h, role, name):
    return "checked" in h.find(role, name).states


def source_index(h, name):
    for line in h.pactl("list", "short", "sources").splitlines():
        fields = line.split("\t")
        if len(fields) > 1 and fields[1] == name:
            return fields[0]
    raise corvane_e2e.StepFailed("no source %s: %s" % (name, h.pactl("list", "short", "sources")))


def recording_streams(h, index):
    """The client's recording streams on the source |index| (pactl list short source-outputs)."""
    return [line for line in h.pactl("list", "short", "source-outputs").splitlines()
            if len(line.split("\t")) > 1 and line.split("\t")[1] == index]


def pictures_and_names(h, name):
    h._xdotool("mousemove", "--sync", 5, 5)
    path = h.screenshot(name, settle=2.0)
    e2e_steps.names_walk(h, name)
    h.log("picture %s" % path)
    return path


with corvane_e2e.Harness() as h:
    h.start(samples=pulsed_sine())

    with h.step("the audio page lists the microphone and a second source"):
        h.wait_for_view("Login", timeout=240)
        h.pactl("load-module", "module-pipe-source", "source_name=second",
                "file=%s" % os.path.join(h.folder, "second.in"), "format=float32le", "rate=48000", "channels=1",
                "source_properties=device.description=Second")
        h.click_on(e2e_steps.named(h, "Microphone", "the microphone accordion"))
        names = h.wait_until(lambda: (lambda n: n if any(microphone_entry(x) for x in n) and SECOND in n else None)(
            radio_names(h)), "the microphone source and the second one", timeout=120)
        h.log("microphone entries: %s" % names)
        microphone = next(n for n in names if microphone_entry(n))
        h.click("radio button", microphone)
        h.wait_until(lambda: checked(h, "radio button", microphone), "the microphone chosen")

    pictures_and_names(h, "1-audio-page")

    with h.step("each source keeps its own noise cancellation"):
        h.wait_until(lambda: checked(h, "check box", "Noise cancellation"), "noise cancellation on by default")
        h.click("check box", "Noise cancellation")
        h.wait_until(lambda: not checked(h, "check box", "Noise cancellation"), "noise cancellation off")
        h.click("radio button", SECOND)
        h.wait_until(lambda: checked(h, "radio button", SECOND), "the second source chosen")
        h.wait_until(lambda: checked(h, "check box", "Noise cancellation"), "the second source's own value (on)")
        h.click("radio button", microphone)
        h.wait_until(lambda: checked(h, "radio button", microphone), "the microphone chosen again")
        h.wait_until(lambda: not checked(h, "check box", "Noise cancellation"), "the microphone's value (off)")

    index = source_index(h, "microphone")
    with h.step("no recording stream once the device list is closed"):
        h.click_on(e2e_steps.named(h, "Microphone", "the microphone accordion"))
        h.wait_until(lambda: not recording_streams(h, index), "no recording stream on the microphone", timeout=30)

    with h.step("the advanced page records from the chosen source while shown"):
        h.click("push button", "Open: Advanced settings")
        h.find("push button", "Set default values")
        streams = h.wait_until(lambda: recording_streams(h, index), "a recording stream on the microphone",
                               timeout=30)
        h.log("recording streams: %s" % streams)

    with h.step("the gauges and the graph move with the sine, nothing else does"):
        frame, (x, y, width, height) = h.place("frame", WINDOW)
        h._xdotool("mousemove", "--sync", 5, 5)
        first = h.screenshot("2-expert-page", settle=0)
        time.sleep(1.0)
        second = h.screenshot("2b-expert-page", settle=0)
        gauges = (x + GAUGES[0], y + GAUGES[1], GAUGES[2], GAUGES[3])
        graph = (x + GRAPH[0], y + GRAPH[1], GRAPH[2], GRAPH[3])
        main, main_place = h.place("frame", "corvane")
        inside, outside, box = h.picture_changes(first, second, [graph, gauges, main_place])
        h.log("changes: graph %.4f, gauges %.4f, main window %.4f, elsewhere %d pixels in %s" %
              (inside[0], inside[1], inside[2], outside, box))
        # The graph shows the last 4 s: the pulses (0.35 s on, 0.35 s off) move on by a second's worth between the
        # pictures, whatever their phase. The gauges may happen to show the same values in both, as the level of
        # two pictures in a pulse is the same.
        assert inside[0] > 0.01, "the graph did not move: %.4f of it changed" % inside[0]
        assert outside == 0, "the pages changed outside the diagnostics: %d pixels in %s" % (outside, box)
        e2e_steps.names_walk(h, "expert page")

    with h.step("leaving the advanced page ends the recording stream"):
        h.click("push button", "Go back")
        h.find("push button", "Open: Advanced settings")
        h.wait_until(lambda: not recording_streams(h, index), "no recording stream after leaving", timeout=30)

    with h.step("the video page opens from its entry and goes back to the audio page"):
        h.click("push button", VIDEO_ENTRY)
        h.find("check box", "Improve video quality")
        pictures_and_names(h, "3-video-page")
        shown = {(o.role, o.name) for o in h.accessible_objects() if "showing" in o.states}
        missing = [control for control in VIDEO_CONTROLS if control not in shown]
        assert not missing, "the video page lacks %s" % missing
        h.click("push button", "Go back")
        h.find("push button", "Open: Advanced settings")
        h.wait_gone("check box", "Improve video quality")

    with h.step("the switch clicked is in the microphone's settings file"):
        h.terminate_client()
        files = glob.glob(os.path.join(h.runtime, "client", "**", "audio_input_*_v8.ini"), recursive=True)
        texts = {path: open(path, encoding="utf-8").read() for path in files}
        h.log("input settings files: %s" % sorted(texts))
        off = [path for path, text in texts.items() if re.search(r"^EnableDenoiser=false$", text, re.M)]
        assert len(off) == 1, "one input file with noise cancellation off: %s" % texts
