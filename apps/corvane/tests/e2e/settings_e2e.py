"""The settings sidebar of the real client: signed in, "Settings" at home opens
it on its root page; the dark theme changes the window's colours and is in the
settings file after the client ends; the keyboard shortcut list reads the
Linux labels; the back key leaves each page and at last the sidebar; the
render benchmark, opened from the version row under "About Corvane", runs for
about 20 s and shows its results, which the client's log holds too. Pictures
of each step, and the accessible-name walk at the root page."""

import corvane_e2e
import e2e_steps
from e2e_steps import named, names_walk, sign_in


def showing(h, predicate):
    return next((o for o in h.accessible_objects() if predicate(o) and "showing" in o.states), None)


def scrolled_to(h, predicate, what):
    """The showing object that |predicate| picks, scrolling the sidebar down with the wheel until it shows."""
    def look():
        item = showing(h, predicate)
        if item is None:
            h._xdotool("mousemove", "--sync", 1000, 700)
            h._xdotool("click", "--repeat", "3", "5")
        return item
    return h.wait_until(look, what, timeout=60)


def click_named(h, name, what):
    item = scrolled_to(h, lambda o: o.name == name or o.name.startswith(name + ", "), what)
    h.click(item.role, item.name)
    return item


with corvane_e2e.Harness() as h:
    h.start()

    with h.step("signed in, Settings at home opens the sidebar on its root page"):
        sign_in(h)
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
        h.click("push button", "Settings")
        click_named(h, "Open: General", "the general entry")
        click_named(h, "About Corvane", "the about section")
        version = scrolled_to(h, lambda o: o.name.startswith("Version "), "the version row")
        _, (x, y, width, height) = h.place(version.role, version.name)
        h._xdotool("mousemove", "--sync", x + width // 2, y + height // 2)
        h._xdotool("keydown", "shift")
        h._xdotool("click", "1")
        h._xdotool("keyup", "shift")
        run = named(h, "Run Benchmark", "the run button")
        h.click(run.role, run.name)
        named(h, "Benchmarking...", "the running benchmark")
        h.screenshot("4-benchmark-running")
        record = h.wait_until(lambda: next((r for r in h.client_records() if "Benchmark Score:" in r.get("message", "")),
                                           None), "the results in the client's log", timeout=90)
        lines = record["message"].split("\n")
        assert any(line.startswith("Sample Count: ") for line in lines), record["message"]
        named(h, "Run Benchmark", "the run button after the run")
        h.screenshot("5-benchmark-results")

    with h.step("the window closes and the dark theme is stored"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
        path = e2e_steps.settings_file(h)
        assert path, "no settings file"
        with open(path, encoding="utf-8") as file:
            text = file.read()
        assert "DarkTheme=true" in text, text
