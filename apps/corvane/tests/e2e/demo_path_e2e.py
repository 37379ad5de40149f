"""A newcomer's first look, as scripts/dev demo starts the client: the options
and folders of the demo (read from scripts/dev itself, so the two never drift
apart), no --autoacceptwelcome and no password handed over. A fresh home shows
the welcome view; its "General" entry opens the general settings and back
returns; "Continue" leads through the network check to the sign-in view, where
the demo's printed e-mail and password sign in. A second start in the same home
skips the welcome view. A picture and the accessible-name walk at each view."""

import corvane_e2e
import e2e_steps
from e2e_steps import named, names_walk


with corvane_e2e.Harness() as h:
    account = h.scenario["accounts"][0]
    options = e2e_steps.demo_options(account["email"])
    h.log("the demo's options: %r" % options)
    assert "--autoacceptwelcome" not in options, options
    h.start(options=options, password=False)

    with h.step("a fresh home shows the welcome view"):
        h.wait_for_view("Welcome")
        title = named(h, "Welcome to Corvane", "the welcome title")
        h.find("push button", "Continue")
        e2e_steps.drawn_screenshot(h, "1-welcome", title)
        names_walk(h, "welcome")

    with h.step("the General entry opens the general settings, and back returns"):
        entry = named(h, "Open: General", "the General entry")
        h.click(entry.role, entry.name)
        named(h, "Appearance", "the appearance entry of the general page")
        h.wait_until(lambda: not any(o.name == "Continue" and "showing" in o.states for o in h.accessible_objects()),
                     "Continue gives way to the page")
        h.screenshot("2-general-settings")
        names_walk(h, "general settings")
        h.click("push button", "Go back")
        h.find("push button", "Continue")
        named(h, "Open: General", "the entries again")

    with h.step("Continue leads through the network check to the sign-in view"):
        h.click("push button", "Continue")
        h.wait_for_record("state changed", new="StateNetworkCheck")
        h.wait_for_view("Login")
        h.find("push button", "Sign in with Corvane account")
        h.screenshot("3-sign-in")
        names_walk(h, "sign-in")

    with h.step("the demo's e-mail and password sign in"):
        h.click("push button", "Sign in with Corvane account")
        email = h.find("text", "Email")
        assert email.text() == account["email"], "the e-mail field holds %r" % email.text()
        h.click("password text", "Password")
        h.type_text(account["password"])
        h.press("Return")
        h.wait_for_view("Home")
        h.screenshot("4-home")

    with h.step("closing the window ends the client"):
        assert h.close_window() == 0

    with h.step("a second start in the same home skips the welcome view"):
        h.start_client(options=options, password=False)
        h.wait_for_view("Login")
        views = [r.get("new") for r in h.client_records() if r["message"] == "viewState changed"]
        assert "Welcome" not in views, views
        assert h.close_window() == 0
