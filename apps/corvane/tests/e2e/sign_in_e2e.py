"""The real client's way in: the network check (only the proxy check with
--skipportcheck) passes to the sign-in view; the join options, the guest
information and back; a wrong password, then the right one with the second
factor of the scenario's second-factor account; signed in, the client reaches
its home state. A picture of every view, and the accessible-name walk on each."""

import corvane_e2e

SECOND_FACTOR_ACCOUNT = 1
PASSWORD_FORM = ("password text", "Password")


def names_walk(h, view):
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def text_shown(h, fragment, what):
    return h.wait_until(lambda: next((o for o in h.accessible_objects()
                                      if fragment in o.name and "showing" in o.states), None), what)


with corvane_e2e.Harness() as h:
    account = h.scenario["accounts"][SECOND_FACTOR_ACCOUNT]
    assert "oneTimeCode" in account, "the scenario's second account asks for a second factor"
    # Verbose: the port checker notes at debug level that it is off.
    h.start(account=SECOND_FACTOR_ACCOUNT, arguments=["--verbose"])

    with h.step("the network check passes to the sign-in view"):
        h.wait_for_record("state changed", new="StateNetworkCheck")
        h.wait_for_record("PortChecker is disabled... will pretend success")
        h.wait_for_record("state changed", previous="StateNetworkCheck", new="StateUpdateCheck")
        h.wait_for_view("Login")
        h.find("push button", "Join a Meeting")
        h.screenshot("1-join-options")
        names_walk(h, "join options")

    with h.step("the guest information, and Escape goes back"):
        h.click("push button", "Join a Meeting")
        text_shown(h, "Click on your invitation link now", "the guest information")
        h.screenshot("2-guest-information")
        names_walk(h, "guest information")
        h.press("Escape")
        h.find("push button", "Sign in with Corvane account")

    with h.step("a wrong password is refused"):
        h.click("push button", "Sign in with Corvane account")
        email = h.find("text", "Email")
        assert email.text() == account["email"], "the e-mail field holds %r" % email.text()
        h.click(*PASSWORD_FORM)
        h.press("ctrl+a", "BackSpace")
        h.type_text("not-" + account["password"])
        h.press("Return")
        text_shown(h, "please check your email and password", "the wrong-credentials message")
        h.screenshot("3-wrong-password")
        names_walk(h, "password form")
        for item in h.accessible_objects():
            assert account["password"] not in item.name and account["password"] not in item.description, item.describe()

    with h.step("the right password asks for the second factor"):
        h.click(*PASSWORD_FORM)
        h.press("ctrl+a", "BackSpace")
        h.type_text(account["password"])
        h.press("Return")
        text_shown(h, "Please enter the 6-digit code", "the one-time code form")
        h.screenshot("4-second-factor")
        names_walk(h, "second factor")

    with h.step("the one-time code signs in and the client reaches home"):
        h.click("text", "Verification code")
        h.type_text(account["oneTimeCode"])
        h.press("Return")
        h.wait_for_view("Home")
        h.screenshot("5-home")
        records = h.records()
        sign_ins = [entry for entry in records["signIns"] if entry.get("email") == account["email"]]
        h.log("sign-ins: %r" % sign_ins)
        assert len(sign_ins) >= 2, sign_ins

    with h.step("closing the window ends the client"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
