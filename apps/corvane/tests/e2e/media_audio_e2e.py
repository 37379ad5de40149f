"""The client's sound on the harness's PulseAudio server, through the product's
own views: a headset chosen at quick setup plays the speaker-selection sound;
unloading it switches the client to the "Default" entry on its own, without
that sound; in a room the microphone switch makes the audio upstream live
with the microphone's tone, which the platform decodes; with push-to-talk on,
sound flows up only while XTest holds the Control key."""

import corvane_e2e
import e2e_steps

MICROPHONE = 740
ROOM = "Quiet corner"
HEADSET = "Headset"
DEFAULT = "Same as system"
AUDIO_SELECT = "Microphone and speaker, Context menu"


# The upstreams of an earlier client run stay in the records: the streams to pass over.
earlier = set()


def audio_upstream(h):
    """The client's newest audio upstream in the platform's records ("stream-N", the highest N), or None."""
    audio = [u for u in h.records()["upstreams"] if u["kind"] == "audio" and u["stream"] not in earlier]
    return max(audio, key=lambda u: int(u["stream"].rsplit("-", 1)[-1]), default=None)


def audible(h):
    upstream = audio_upstream(h)
    return upstream.get("audibleFrames", 0) if upstream else 0


def output_opened(h, name, since):
    """Whether, of the client's log records from the |since|-th on, one sets the output device to the one
    called |name| and a later one says the output device opened."""
    records = h.client_records()
    chosen = next((index for index, r in enumerate(records) if index >= since and r["message"] == "set output device"
                   and r.get("new", "").endswith(",name=%s]" % name)), None)
    return chosen is not None and any(r["message"] == "output audio device state changed"
                                      and r.get("newState") == "Open" for r in records[chosen + 1:])


with corvane_e2e.Harness() as h:
    h.start_sound(sine=MICROPHONE)
    # A second loudspeaker, a headset, that the test can take away again.
    headset_module = h.pactl("load-module", "module-null-sink", "sink_name=headset",
                             "sink_properties=device.description=Headset").strip()
    h.start_accessibility_bus()
    h.start_window_manager()
    h.start_platform()
    # Verbose: the device choices are debug records.
    h.start_client(arguments=["--verbose"])

    with h.step("quick setup lists the headset among the speakers"):
        e2e_steps.to_quick_setup(h, ROOM)
        h.click("push button", AUDIO_SELECT)
        h.click("check box", "Select a speaker")
        h.find("push button", HEADSET)
        assert "checked" in h.find("push button", DEFAULT).states, "the Default entry is not the speaker in use"

    with h.step("choosing the headset plays the speaker-selection sound on it"):
        # The sound follows the headset's opening: recorded until 2.5 s after that.
        since = len(h.client_records())
        samples = e2e_steps.record_around(
            h, "headset.monitor", 3, lambda: h.click("push button", HEADSET),
            until=lambda: output_opened(h, HEADSET, since), what="the headset open")
        level = e2e_steps.peak(samples)
        h.log("headset peak while choosing it: %.4f" % level)
        assert level > 0.05, "no speaker-selection sound on the headset (peak %.4f)" % level
        h.wait_until(lambda: "checked" in h.find("push button", HEADSET).states, "the headset row checked")

    with h.step("unloading the headset switches to the Default entry by itself, without the sound"):
        # Silent from the unloading to 4.5 s after the Default entry opened (the silence is not a closed
        # device's).
        since = len(h.client_records())
        samples = e2e_steps.record_around(h, "null.monitor", 5, lambda: h.pactl("unload-module", headset_module),
                                          until=lambda: output_opened(h, "Default", since),
                                          what="the Default entry open")
        level = e2e_steps.peak(samples)
        h.log("default sink peak after the switch: %.5f" % level)
        assert level < 0.001, "a sound played on the Default entry after the switch (peak %.5f)" % level
        h.wait_gone("push button", HEADSET)
        assert "checked" in h.find("push button", DEFAULT).states, "the Default entry is not checked"
        h.screenshot("1-quick-setup-after-unload")
        h.press("Escape")

    with h.step("in the room, the microphone switch makes the audio upstream live with the microphone's tone"):
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        microphone = h.find("check box", "Microphone")
        assert "checked" not in microphone.states, "the microphone is on before the switch"
        assert audible(h) == 0, "sound went up before the switch: %s" % audio_upstream(h)
        e2e_steps.switch_on(h, "Microphone")
        h.wait_until(lambda: audible(h) > 50, "50 audible frames in the audio upstream", timeout=60)
        frequency = h.wait_until(
            lambda: next((u["frequency"] for u in [audio_upstream(h)]
                          if u and abs(u.get("frequency", 0) - MICROPHONE) <= 25), None),
            "the upstream's decoded frequency of %d Hz" % MICROPHONE, timeout=30)
        h.log("audio upstream: %s" % audio_upstream(h))
        h.log("decoded upstream frequency: %.1f Hz" % frequency)
        h.screenshot("2-stage-microphone-on")
        e2e_steps.leave_and_close(h)

    with h.step("with push-to-talk on, sound flows up only while the Control key is held"):
        earlier.update(u["stream"] for u in h.records()["upstreams"])
        e2e_steps.store_settings(h, PushToTalk=True)
        h.start_client(arguments=["--verbose"])
        e2e_steps.to_quick_setup(h, ROOM)
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        e2e_steps.switch_on(h, "Microphone")
        # The upstream runs (its payloads count up) but carries silence.
        h.wait_until(lambda: audio_upstream(h) and audio_upstream(h)["payloads"] > 20, "the audio upstream",
                     timeout=60)
        idle = audio_upstream(h)
        h.log("with the key up: %s" % idle)
        assert idle["audibleFrames"] == 0, "sound went up without the key: %s" % idle
        h._xdotool("keydown", "Control_L")
        try:
            h.wait_until(lambda: audible(h) > 50, "sound while Control is held", timeout=30)
        finally:
            h._xdotool("keyup", "Control_L")
        held = audio_upstream(h)
        h.log("after holding Control: %s" % held)
        # What was under way when the key went up has arrived a second later; after that nothing audible.
        h.wait_until(lambda: audio_upstream(h)["payloads"] > held["payloads"] + 5, "payloads after the key",
                     timeout=30)
        settled = audible(h)
        h.wait_until(lambda: audio_upstream(h)["payloads"] > held["payloads"] + 25, "more payloads after the key",
                     timeout=60)
        after = audio_upstream(h)
        h.log("with the key up again: %s" % after)
        assert after["audibleFrames"] == settled, "sound went up after the key was released: %s" % after
        e2e_steps.leave_and_close(h)
