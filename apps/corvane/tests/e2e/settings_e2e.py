"""The settings sidebar of the real client: signed in, "Settings" at home opens
it on its root page; the dark theme changes the window's colours and is in the
settings file after the client ends; the keyboard shortcut list reads the
Linux labels; the back key leaves each page and at last the sidebar; the
render benchmark, opened from the version row under "About Corvane", runs for
about 20 s and shows its results, which the client's log holds too, with as
many samples as the run's 20 s account for. On the stage of a room the side
panel's "Settings" shows the same root page, and the back key hides it.
Pictures of each step, and the accessible-name walks at both root pages."""

import re
import time

import corvane_e2e
import e2e_steps
from e2e_steps import named, names_walk, sign_in


def showing(h, predicate):
    return next((o for o in h.accessible_objects() if predicate(o) and "showing" in o.states), None)


def within_window(item):
    """Whether |item| lies inside its window, clear of the window's lower edge where the sidebar ends."""
    try:
        _, y, _, height = item.extents
        window = item.window()
        _, top, _, window_height = window.extents if window is not None else (0, 0, 0, 0)
    except corvane_e2e.Gone:
        return False
    return y >= top and y + height <= top + window_height - 16


def scrolled_to(h, predicate, what, key=None):
    """The showing object that |predicate| picks once it lies inside the window (an accordion just opened may
    reach below the sidebar's end). Until then each look scrolls the sidebar: with |key| (the focus moving on,
    and the list bringing the focused row into view) or else the wheel."""
    def look():
        item = showing(h, predicate)
        if item is not None and not within_window(item):
            item = None
        if item is None:
            if key is not None:
                h.press(key)
            else:
                h._xdotool("mousemove", "--sync", 1000, 700)
                h._xdotool("click", "--repeat", "3", "5")
        return item
    item = h.wait_until(look, what, timeout=60)
    # The wheel leaves the list moving for a moment after the row comes into view: the click waits until the row
    # stands still, so that it lands on the row and not where the row was.
    def still():
        nonlocal item
        before = item.extents
        time.sleep(0.3)
        now = showing(h, lambda o: o.role == item.role and o.name == item.name)
        if now is None or not within_window(now):
            return None
        if now.extents != before:
            item = now
            return None
        return now
    return h.wait_until(still, what + " standing still", timeout=30)


TARGET_FRAME_MS = 1000 / 60
RUN_MS = 20000


def results_field(text, label):
    # (The log's record holds the text's lines joined by blanks.)
    match = re.search(r"(?:^|\s)%s: (-?[0-9.]+)" % re.escape(label), text)
    assert match, "no %r in the results: %s" % (label, text)
    return float(match.group(1))


def check_sample_count(text):
    """The run's samples account for its 20 s. A sample is taken every 16 ms while the user interface thread keeps
    up; where it is held up, the gap between two samples grows and the frame statistics count it as a bad frame
    and its dropped frames. So the count alone says little under load (about 1250 on an idle machine, a few
    hundred on a loaded one), but with the two shares it bounds the time the samples span: a good gap lasts 16 to
    25 ms, a bad one without drops up to 41.7 ms, and one with k dropped frames between (k + 1) and (k + 2) target
    frames."""
    count = int(results_field(text, "Sample Count"))
    assert 2 <= count <= RUN_MS // 16 + 1, "%d samples in a run of %d ms at one every 16 ms" % (count, RUN_MS)
    dropped_share = results_field(text, "Dropped Frames") / 100
    bad_share = results_field(text, "Bad Frames") / 100
    total = (count - 1) / (1 - dropped_share)
    dropped, bad = dropped_share * total, bad_share * total
    good = count - 1 - bad
    shortest = 16 * good + TARGET_FRAME_MS * (bad + dropped)
    longest = 25 * good + 2.5 * TARGET_FRAME_MS * bad + TARGET_FRAME_MS * dropped
    # The samples span the run less the first tick and the last gap: from most of it to all of it (the run's own
    # timer may come a little late on a loaded machine).
    assert shortest <= RUN_MS + 1000 and longest >= RUN_MS * 0.9, \
        "%d samples with %.1f %% dropped and %.1f %% bad frames span %.0f to %.0f ms, not the run's %d ms" % (
            count, dropped_share * 100, bad_share * 100, shortest, longest, RUN_MS)
    return count, shortest, longest


def click_named(h, name, what):
    item = scrolled_to(h, lambda o: o.name == name or o.name.startswith(name + ", "), what)
    h.click(item.role, item.name)
    return item


with corvane_e2e.Harness() as h:
    h.start()

    with h.step("signed in, Settings at home opens the sidebar on its root page"):
        sign_in(h)
        # (The home view is made after a short delay: its own settings button, once its room list shows.)
        h.find("list", "Rooms")
        h.click("push button", "Settings")
        named(h, "Open: General", "the general entry")
        named(h, "Dark theme", "the dark-theme switch")
        light = h.screenshot("1-settings-root")
        names_walk(h, "the settings root page")

    with h.step("the dark theme changes the window's colours"):
        click_named(h, "Dark theme", "the dark-theme switch")
        h.wait_until(lambda: "checked" in named(h, "Dark theme", "the switch").states, "the switch on", timeout=30)
        dark = h.screenshot("2-settings-dark")
        _, changed, _ = h.picture_changes(light, dark, [])
        assert changed > 100000, "the dark theme changed only %d pixels" % changed

    with h.step("the keyboard shortcut list reads the Linux labels"):
        click_named(h, "Open: Accessibility", "the accessibility entry")
        click_named(h, "Open: Available shortcuts", "the shortcut list's entry")
        named(h, "Microphone on/off: Ctrl+A or F5", "the microphone row")
        scrolled_to(h, lambda o: o.name == "Increase font size: Ctrl and +", "the font size row")
        h.screenshot("3-shortcuts")

    with h.step("the back key leaves the pages and then the sidebar"):
        h.press("Escape")
        named(h, "Keyboard navigation scheme", "the accessibility page again")
        h.press("Escape")
        named(h, "Open: General", "the root page again")
        h.press("Escape")
        h.wait_until(lambda: showing(h, lambda o: o.name == "Open: General") is None, "the sidebar closed", timeout=30)

    with h.step("the benchmark from the version row runs and shows its results"):
        # (A taller window leaves room for the version row below "About Corvane" at the general page's end.)
        e2e_steps.window_size(h, 1088, 990)
        h.click("push button", "Settings")
        click_named(h, "Open: General", "the general entry")
        click_named(h, "About Corvane", "the about section")
        version = scrolled_to(h, lambda o: o.name.startswith("Version "), "the version row", key="Tab")
        _, (x, y, width, height) = h.place(version.role, version.name)
        h._xdotool("mousemove", "--sync", x + width // 2, y + height // 2)
        h._xdotool("keydown", "shift")
        h._xdotool("click", "1")
        h._xdotool("keyup", "shift")
        # The scene shows its controls at a click.
        named(h, "Render Benchmark", "the benchmark page")
        panel = named(h, "Panel, Settings", "the settings panel")
        px, py, pwidth, pheight = panel.extents
        h._xdotool("mousemove", "--sync", px + pwidth // 2, py + pheight // 3)
        h._xdotool("click", "1")
        run = named(h, "Run Benchmark", "the run button")
        h.click(run.role, run.name)
        # (The button's text turns to "Benchmarking..." for the run; the tree may keep its first name, so the
        # picture shows the run.)
        time.sleep(3)
        h.screenshot("4-benchmark-running", settle=0)
        record = h.wait_until(lambda: next((r for r in h.client_records() if "Benchmark Score:" in r.get("message", "")),
                                           None), "the results in the client's log", timeout=90)
        count, shortest, longest = check_sample_count(record["message"])
        h.log("benchmark: %d samples, spanning %.0f to %.0f ms" % (count, shortest, longest))
        h.wait_until(lambda: showing(h, lambda o: "Benchmark Score:" in o.name), "the results text on the page")
        named(h, "Run Benchmark", "the run button after the run")
        h.screenshot("5-benchmark-results")

    with h.step("the back key leaves the benchmark, the general page and the sidebar"):
        h.press("Escape")
        h.wait_until(lambda: showing(h, lambda o: o.name == "Render Benchmark") is None
                     and showing(h, lambda o: o.name.startswith("About Corvane")), "the general page again", timeout=30)
        h.press("Escape")
        named(h, "Open: General", "the root page again")
        h.press("Escape")
        h.wait_until(lambda: showing(h, lambda o: o.name == "Open: General") is None, "the sidebar closed", timeout=30)

    with h.step("on the stage, the side panel's Settings shows the root page and the back key hides it"):
        e2e_steps.open_department(h, "Engineering")
        h.click("push button", "Join: Daily standup")
        h.wait_for_view("QuickSetup")
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        h.find("push button", "Leave room")
        e2e_steps.toggle_panel(h, "Settings")
        scrolled_to(h, lambda o: o.name == "Open: General", "the root page's general entry")
        assert "checked" in named(h, "Dark theme", "the switch").states, "the dark theme is off on the stage"
        # (The tiles' videos move: the pictures are taken once the panel stands, without waiting for a still screen.)
        h.screenshot("6-stage-settings", settle=2.0)
        names_walk(h, "the stage's settings panel")
        # The back key on the root page leaves the panel; the page does not show again.
        click_named(h, "Open: General", "the root page's general entry")
        named(h, "About Corvane", "the general page on the stage")
        h.press("Escape")
        named(h, "Open: General", "the root page on the stage again")
        h.press("Escape")
        h.wait_until(lambda: showing(h, lambda o: o.name == "Open: General") is None, "the stage's panel hidden",
                     timeout=30)
        h.find("push button", "Leave room")
        h.screenshot("7-stage-panel-hidden", settle=2.0)
        e2e_steps.leave_room(h)

    with h.step("the window closes and the dark theme is stored"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
        path = e2e_steps.settings_file(h)
        assert path, "no settings file"
        with open(path, encoding="utf-8") as file:
            text = file.read()
        assert "DarkTheme=true" in text, text
