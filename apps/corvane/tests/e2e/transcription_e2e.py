"""The transcription panels on the real client, in the stage's side panel
opened from the header's secondary menu, in a room whose transcription service
the account moderates. The user opens "Live transcription" and starts it: the button reads "Stop" once the platform has
taken the start. Transcripts sent
by the platform show newest first, and a refinement replaces the newest text in
place. "Copy to clipboard" puts the messages on the X11 clipboard with the
closing line. On the translation tab the user adds French on the translation
languages page: the request reaches the platform and the check follows. A
picture and the accessible-name walk at each step."""

import corvane_e2e
import e2e_steps

ROOM = "talk"
TRANSCRIPT_FROM = "Transcription from "


def names_walk(h, view):
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def click(h, role, name):
    """Clicks the object once it shows only once (while panels are made, the tree may list one twice)."""
    h.wait_until(lambda: len([o for o in h.find_all(role, name) if "showing" in o.states]) == 1,
                 "one %s %r" % (role, name))
    return h.click(role, name)


def transcripts(h):
    """The showing transcription rows, top to bottom: (speaker's part of the name, text)."""
    rows = []
    for o in h.accessible_objects():
        if not o.name.startswith(TRANSCRIPT_FROM) or "showing" not in o.states:
            continue
        try:
            y = o.extents[1]
        except corvane_e2e.Gone:
            continue
        rows.append((y, o.name[len(TRANSCRIPT_FROM):].split(" at ")[0], o.description))
    rows.sort()
    return [(speaker, text) for _, speaker, text in rows]


def expect_transcripts(h, expected, what):
    shown = []

    def check():
        shown[:] = transcripts(h)
        return shown == expected
    try:
        h.wait_until(check, what)
    except corvane_e2e.StepFailed as failure:
        raise corvane_e2e.StepFailed("%s; shown: %r" % (failure, shown)) from None


def requests(h, **wanted):
    return [r for r in h.records()["transcriptionRequests"]
            if all(r.get(key) == value for key, value in wanted.items())]


with corvane_e2e.Harness() as h:
    h.start(arguments=["--skipquicksetup"])

    with h.step("signed in and on the stage of the language lab"):
        e2e_steps.sign_in(h)
        h.click("push button", "Join: Language lab")
        e2e_steps.enter_stage(h)
        h.find("push button", "Leave room")

    with h.step("the transcription panel: Start turns to Stop once the platform has taken the start"):
        e2e_steps.toggle_panel(h, "Live transcription")
        h.place("push button", "Start")
        h.screenshot("1-transcription-panel")
        names_walk(h, "the transcription panel")
        assert not requests(h), "requests before any click"
        click(h, "push button", "Start")
        h.place("push button", "Stop")
        # The button follows the service: when it reads Stop, the platform has the start.
        assert requests(h, active=True, accepted=True), h.records()["transcriptionRequests"]
        h.screenshot("2-started")

    with h.step("transcripts show newest first; a refinement replaces the newest text in place"):
        h.platform("transcript", room=ROOM, participant="p-ben", text="Good morning", final=False)
        expect_transcripts(h, [("Ben Okafor", "Good morning")], "Ben's first words")
        h.platform("transcript", room=ROOM, participant="p-ben", text="Good morning everyone, <b>welcome</b>")
        expect_transcripts(h, [("Ben Okafor", "Good morning everyone, <b>welcome</b>")], "the refined text in its row")
        h.platform("transcript", room=ROOM, participant="p-cho", text="Shall we start with the agenda?")
        expect_transcripts(h, [("Cho Min", "Shall we start with the agenda?"),
                               ("Ben Okafor", "Good morning everyone, <b>welcome</b>")], "the newest on top")
        h.screenshot("3-transcripts")
        names_walk(h, "the transcripts")

    with h.step("copy to clipboard puts the messages there, ending with the closing line"):
        click(h, "push button", "Copy to clipboard")
        text = h.wait_until(lambda: h.clipboard() if h.clipboard().endswith("Transcribed by corvane") else None,
                            "the transcript on the clipboard")
        assert text.index("Good morning everyone, <b>welcome</b>") < text.index("Shall we start"), text
        assert "Ben Okafor" in text and "Cho Min" in text, text

    with h.step("a translation language picked on its page reaches the platform and its check follows"):
        click(h, "check box", "Translation")
        click(h, "push button", "Translation options")
        click(h, "push button", "Update available languages")
        french = h.place("check box", "French")[0]
        assert "checked" not in french.states, french.describe()
        assert "checked" in h.find("check box", "German").states
        h.screenshot("4-translation-languages")
        names_walk(h, "the translation languages")
        click(h, "check box", "French")
        h.wait_until(lambda: requests(h, translationLanguages=["de-DE", "fr-FR"], accepted=True),
                     "the new set in the platform's records")
        h.wait_until(lambda: "checked" in h.find("check box", "French").states, "French checked")
        h.screenshot("5-french-added")

    with h.step("out of the room, the window closes"):
        e2e_steps.leave_and_close(h)
