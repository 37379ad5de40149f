"""The settings window of the real client: signed in, "Settings" at home and
then "Show all settings" open it. The user walks its eight categories by
clicking them (a picture and the accessible-name walk on each); on the audio
page switches push-to-talk on and records Control+M with the keyboard, which
the next start of the client still shows; switches the language to "Deutsch"
and sees the window relabelled at once; and closes it with its close button."""

import corvane_e2e
import e2e_steps
from e2e_steps import click_still, named, names_walk, sign_in, standing_still

TITLE = {"en": "Corvane settings", "de": "Corvane-Einstellungen"}
CATEGORIES = {
    "en": ["General", "Audio", "Video", "Appearance", "Accessibility", "Network", "Help", "About Corvane"],
    "de": ["Allgemein", "Audio", "Video", "Darstellung", "Barrierefreiheit", "Netzwerk", "Hilfe", "Über Corvane"],
}
SHORTCUT = "Push-to-talk shortcut: "
NOTE = "Application shortcuts are disabled while the shortcut is edited"


def in_window(h, role, name, language="en"):
    """The showing object of the settings window with |role| and |name|."""
    def look():
        for item in h.find_all(role, name):
            window = item.window()
            if window is not None and window.name == TITLE[language]:
                return item
        return None
    return h.wait_until(look, "%s %r in the settings window" % (role, name))


def open_window(h):
    # (The home view is made after a short delay: its own settings button, once its room list shows.)
    h.find("list", "Rooms")
    h.click("push button", "Settings")
    # The sidebar slides in: its entry is clicked where it comes to rest.
    click_still(h, "push button", "Show all settings")
    return in_window(h, "page tab", "General")


def selected(h, name, language="en"):
    h.wait_until(lambda: "checked" in in_window(h, "page tab", name, language).states or
                 "selected" in in_window(h, "page tab", name, language).states,
                 "the category %r selected" % name)


def recorder(h):
    return h.wait_until(lambda: next((o for o in h.accessible_objects()
                                      if o.name.startswith(SHORTCUT) and "showing" in o.states), None),
                        "the push-to-talk recorder")


with corvane_e2e.Harness() as h:
    h.start()

    with h.step("signed in, Show all settings opens the settings window on its first page"):
        sign_in(h)
        open_window(h)
        h.screenshot("1-window-general")

    with h.step("each category is shown by a click, with every control named"):
        for index, name in enumerate(CATEGORIES["en"]):
            h.click_on(in_window(h, "page tab", name))
            selected(h, name)
            names_walk(h, "the settings page " + name)
            h.screenshot("2-category-%d-%s" % (index, name.split()[0].lower()))

    with h.step("push-to-talk records Control+M from the keyboard"):
        h.click_on(in_window(h, "page tab", "Audio"))
        selected(h, "Audio")
        switch = in_window(h, "check box", "Enable Push-to-talk")
        if "checked" not in switch.states:
            h.click_on(switch)
        h.wait_until(lambda: "checked" in in_window(h, "check box", "Enable Push-to-talk").states,
                     "push-to-talk on")
        h.click_on(recorder(h))
        h.wait_until(lambda: next((o for o in h.accessible_objects() if NOTE in o.name and "showing" in o.states), None),
                     "the recording note")
        h.press("ctrl+m")
        h.wait_until(lambda: recorder(h).name == SHORTCUT + "Ctrl + M", "Ctrl + M recorded")
        h.press("Return")
        h.wait_until(lambda: not any(NOTE in o.name and "showing" in o.states for o in h.accessible_objects()),
                     "the recording note gone")
        h.screenshot("3-push-to-talk-recorded")

    with h.step("the window closes with its close button"):
        h.click_on(in_window(h, "push button", "Close"))
        h.wait_until(lambda: not [o for o in h.find_all("page tab", "General")], "the settings window closed")

    with h.step("the recorded combination is stored and shown after a restart"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
        with open(e2e_steps.settings_file(h), encoding="utf-8") as file:
            text = file.read()
        assert "PTTKeys=" in text, text
        h.start_client()
        sign_in(h)
        open_window(h)
        h.click_on(in_window(h, "page tab", "Audio"))
        selected(h, "Audio")
        h.wait_until(lambda: recorder(h).name == SHORTCUT + "Ctrl + M", "Ctrl+M after the restart")

    with h.step("Deutsch relabels the window at once"):
        h.click_on(in_window(h, "page tab", "General"))
        selected(h, "General")
        h.click_on(in_window(h, "push button", "Language"))
        h.click_on(standing_still(h, lambda: named(h, "Deutsch", "the choice Deutsch"), "the choice Deutsch"))
        h.screenshot("4-deutsch-chosen")
        h.press("Escape")
        for name in CATEGORIES["de"]:
            in_window(h, "page tab", name, "de")
        names_walk(h, "the settings page Allgemein")
        h.screenshot("5-deutsch")

    with h.step("the window closes with its close button, in German"):
        h.click_on(in_window(h, "push button", "Schließen", "de"))
        h.wait_until(lambda: not [o for o in h.find_all("page tab", "Allgemein")], "the settings window closed")
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
