"""The harness's own run with its test document and the example scenario: sign
in, read the rooms, join "Daily standup", sound both ways, pictures, close the
window, and nothing left behind."""

import os
import signal
import threading
import time

import corvane_e2e

ROOMS = ["Daily standup", "Design review", "All hands"]
PARTICIPANT_TONES = [440, 660]
MICROPHONE = 1000

with corvane_e2e.Harness() as h:
    h.start(sine=MICROPHONE)
    pictures = []

    with h.step("the client reaches the sign-in view"):
        h.wait_for_view("Login")
        h.find("text", "E-mail")
        first_tree_read = time.monotonic()
        pictures.append(h.screenshot("1-login"))

    with h.step("signing in leads home"):
        h.click("push button", "Sign in")
        h.wait_for_view("Home")
        h.wait_gone("push button", "Sign in")

    with h.step("the example company's rooms are in the accessible tree"):
        for room in ROOMS:
            h.find("list item", room)
        pictures.append(h.screenshot("2-home"))

    with h.step("joining Daily standup leads to the stage"):
        h.click("list item", "Daily standup")
        h.click("push button", "Join")
        h.wait_for_view("Stage")
        h.find("label", "room")
        pictures.append(h.screenshot("3-stage"))

    with h.step("the pictures are not uniform"):
        for picture in pictures:
            colours = h.picture_colours(picture)
            h.log("%s: %d colours" % (picture, colours))
            assert colours > 16, "%s has %d colours" % (picture, colours)

    with h.step("the platform saw the sign-in, the join and the 1000 Hz microphone"):
        account = h.scenario["accounts"][0]["email"]
        records = h.records()
        assert any(entry.get("email") == account for entry in records["signIns"]), records["signIns"]
        assert any(entry.get("room") == "standup" for entry in records["joins"]), records["joins"]

        def microphone_heard():
            for upstream in h.records()["upstreams"]:
                if upstream["kind"] == "audio" and upstream.get("decodedFrames", 0) > 50:
                    return upstream
            return None
        upstream = h.wait_until(microphone_heard, "the client's audio upstream", timeout=60)
        h.log("audio upstream: %s" % upstream)
        frequency = h.wait_until(
            lambda: next((u.get("frequency") for u in h.records()["upstreams"]
                          if u["kind"] == "audio" and abs(u.get("frequency", 0) - MICROPHONE) <= 25), None),
            "the upstream's decoded frequency of %d Hz" % MICROPHONE, timeout=30)
        h.log("decoded upstream frequency: %.1f Hz" % frequency)

    with h.step("the speakers carry the participants' tones"):
        # The tones come in talk spurts (two seconds on, one off): six seconds hold both.
        def tones_heard():
            samples = h.record_sink(6)
            powers = {f: h.tone_power(samples, f) for f in PARTICIPANT_TONES + [MICROPHONE, 1500]}
            h.log("tone power in the sink's monitor: %s" % {f: "%.2e" % p for f, p in powers.items()})
            return all(powers[f] > 1e-5 and powers[f] > 100 * powers[1500] for f in PARTICIPANT_TONES)
        try:
            h.wait_until(tones_heard, "the participants' tones in the sink", timeout=60, interval=0)
        except corvane_e2e.StepFailed:
            # Whether the client's stream reached the sound server, corked or not, at what volume, and the sink's state.
            h.log("the sound server's playback streams:\n" + h.pactl("list", "sink-inputs"))
            h.log("the sound server's sinks:\n" + h.pactl("list", "sinks"))
            raise

    with h.step("an answer the client holds up for two seconds still comes"):
        # The client's accessibility bridge answers on its interface thread; a thread held up (here the
        # whole client, stopped) delays the answer, which the harness waits for. The accessibility library
        # bounds no call in its first 15 s with an application, so this comes later.
        time.sleep(max(0.0, first_tree_read + 16 - time.monotonic()))
        room = h.find("label", "room")
        pid = h.client_pid
        resume = threading.Timer(2.0, os.kill, (pid, signal.SIGCONT))
        os.kill(pid, signal.SIGSTOP)
        resume.start()
        try:
            asked = time.monotonic()
            box = room.extents
            waited = time.monotonic() - asked
        finally:
            resume.cancel()
            os.kill(pid, signal.SIGCONT)
        h.log("the stopped client's answer came after %.1f s: %s" % (waited, box))
        assert waited > 1.5 and box[2] > 0 and box[3] > 0, (waited, box)

    with h.step("closing the window ends the client"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
        h.wait_for_record("about to leave main()", timeout=1, retVal="0")

    with h.step("the platform ends with 0"):
        code = h.stop_platform()
        assert code == 0, "the platform ended with %d" % code
        report = h.report()
        assert any(entry.get("room") == "standup" for entry in report["joins"]), report["joins"]
