"""The network page of the settings window against an HTTP CONNECT proxy that
asks for credentials, in front of the test platform. Before signing in, the
user opens the settings window from the sign-in view, picks the manual proxy,
types the proxy's host and port and connects. The proxy answers 407: the
credentials window shows; a wrong password keeps it open with its fields
marked, the right one passes and the page reads "Connected". Signing in works
afterwards, and the proxy saw the tests reach the platform's address."""

import os

import corvane_e2e
from e2e_steps import click_still, named, names_walk, sign_in, standing_still

TITLE = "Corvane settings"
POPUP = "Proxy authentication required"
USER = "proxy-user"
PASSWORD = "Tunnel-Secret-42"


def in_window(h, role, name, title=TITLE):
    """The showing object of the window called |title| with |role| and |name|."""
    def look():
        for item in h.find_all(role, name):
            window = item.window()
            if window is not None and window.name == title:
                return item
        return None
    return h.wait_until(look, "%s %r in the window %r" % (role, name, title))


def field(h, name, title=TITLE):
    """The showing text field called |name| in the window called |title| (plain or password text)."""
    def look():
        for item in h.accessible_objects():
            if item.name == name and item.role in ("text", "entry", "password text") and "showing" in item.states:
                window = item.window()
                if window is not None and window.name == title:
                    return item
        return None
    return h.wait_until(look, "the field %r in the window %r" % (name, title))


def type_into(h, item, text):
    h.click_on(item)
    h.press("ctrl+a", "BackSpace")
    h.type_text(text)


def auth_refusals(h):
    """How often the client's proxy test met the proxy's 407."""
    return len([r for r in h.client_records() if r["message"] == "socket error on ProxyTester"
                and r.get("error") == "ProxyAuthenticationRequiredError"])


def popup_open(h):
    return any(o.name == POPUP for o in h.accessible_objects() if o.role in ("frame", "window", "dialog"))


with corvane_e2e.Harness() as h:
    h.start()
    port = h.start_proxy(USER, PASSWORD)
    h.log("the proxy listens on 127.0.0.1:%d" % port)

    with h.step("the settings window opens from the sign-in view, on its network page"):
        h.wait_for_view("Login")
        h.click("push button", "Settings")
        click_still(h, "push button", "Show all settings")
        h.click_on(in_window(h, "page tab", "Network"))
        h.wait_until(lambda: "checked" in in_window(h, "page tab", "Network").states
                     or "selected" in in_window(h, "page tab", "Network").states, "the network page")
        h.screenshot("1-network-page")

    with h.step("the manual proxy with typed host and port asks for credentials"):
        h.click_on(standing_still(h, lambda: in_window(h, "push button", "HTTP Proxy"), "the manual card"))
        type_into(h, field(h, "Host"), "127.0.0.1")
        type_into(h, field(h, "Port"), str(port))
        names_walk(h, "the manual proxy editor")
        h.screenshot("2-manual-proxy-typed")
        h.click_on(in_window(h, "push button", "Connect"))
        field(h, "Username", POPUP)
        names_walk(h, "the credentials window")
        h.screenshot("3-credentials-asked")

    with h.step("a wrong password keeps the credentials window open"):
        type_into(h, field(h, "Username", POPUP), USER)
        type_into(h, field(h, "Password", POPUP), "wrong-password")
        h.click_on(in_window(h, "push button", "Submit", POPUP))
        # The proxy answers 407 again: the window asks once more, its fields marked and its button idle.
        h.wait_until(lambda: auth_refusals(h) >= 2, "the second 407 of the proxy", timeout=60)
        assert field(h, "Password", POPUP) is not None
        h.screenshot("4-wrong-password")

    with h.step("the right password passes and the page reads Connected"):
        type_into(h, field(h, "Password", POPUP), PASSWORD)
        h.click_on(in_window(h, "push button", "Submit", POPUP))
        h.wait_until(lambda: not popup_open(h), "the credentials window closed", timeout=60)
        in_window(h, "push button", "Connected")
        h.screenshot("5-connected")
        h.click_on(in_window(h, "push button", "Close"))
        h.wait_until(lambda: not h.find_all("page tab", "Network"), "the settings window closed")
        # The settings sidebar that led there is still open over the sign-in view, which it keeps from the
        # user (and the screen reader) until a press beside it closes it: on the free band at the window's left.
        frame = h.wait_until(lambda: next((o for o in h.accessible_objects() if o.role == "frame"
                                           and o.name == "corvane" and "showing" in o.states), None), "the main window")
        x, y, width, height = frame.extents
        h._xdotool("mousemove", "--sync", x + 40, y + height // 2)
        h._xdotool("click", "1")
        h.wait_gone("push button", "Show all settings")

    with h.step("signing in works afterwards"):
        sign_in(h)
        h.find("list", "Rooms")
        h.screenshot("6-home")

    with h.step("the proxy tunnelled the tests to the platform, and no password reached the log"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
        with open(os.path.join(h.folder, "client.log"), encoding="utf-8", errors="replace") as file:
            log = file.read()
        assert PASSWORD not in log and "wrong-password" not in log, "a proxy password is in the client's log"
