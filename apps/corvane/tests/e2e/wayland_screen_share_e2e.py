"""Sharing the screen on a Wayland desktop: the harness's headless sway with the desktop portal and
PipeWire, the client on the Wayland platform. From the stage's content button the media share menu
offers the screen; the portal shares its one output without asking, and the platform decodes the screen
upstream at the output's size. Stop ends it and the portal's session with it. A second share hands the
portal the restore token stored before, so the user would be asked once only (the first session is the
menu's preview of the screen)."""

import configparser
import glob
import os

import corvane_e2e
import e2e_steps

ROOM = "Studio"
OUTPUT = (1280, 1024)


def stored_token(h):
    """The restore token in the client's capture settings, or None."""
    for path in glob.glob(os.path.join(h.runtime, "client", "**", "capture_settings_local.ini"), recursive=True):
        settings = configparser.ConfigParser(interpolation=None)
        settings.read(path, encoding="utf-8")
        for section in settings.sections():
            token = settings[section].get("ScreenCastRestoreToken")
            if token:
                return token
    return None


def portal_asked(h):
    """How often the portal chose a source itself (where a desktop asks its user), and how often a stored
    choice was handed back."""
    log = h.portal_log()
    restored = log.count("dbus: restore data available")
    return log.count("dbus: select sources method invoked") - restored, restored


def share_screen(h, picture):
    """The screen shared from the stage (pictures of the menu and of the share); its decoded upstreams."""
    upstreams = e2e_steps.share_whole_screen(h, picture + "-share-menu")
    h.screenshot(picture + "-sharing")
    return upstreams


def stop_share(h):
    e2e_steps.stop_screen_share(h)
    h.wait_until(lambda: h.portal_log().count("dbus: session closed") == h.portal_log().count("create session method"),
                 "the portal's session closed", timeout=30)


with corvane_e2e.Harness() as h:
    if not h.wayland:
        raise corvane_e2e.StepFailed("this test runs on the harness's Wayland desktop (DISPLAY_SERVER wayland)")
    h.start_sound()
    h.start_accessibility_bus()
    h.start_wayland_desktop(size=OUTPUT)
    h.start_platform()
    h.start_client()

    with h.step("the client on the Wayland desktop joins the room"):
        e2e_steps.to_quick_setup(h, ROOM)
        h.click("push button", "Join room")
        e2e_steps.enter_stage(h)
        h.find("push button", "Recording & Streaming", timeout=30)
        h.screenshot("1-stage")

    with h.step("the screen is shared through the portal at the output's size"):
        upstreams = share_screen(h, "2")
        # The menu's preview of the screen is the first session, the share the next: asked once, the
        # share itself started from the stored choice.
        asked, restored = portal_asked(h)
        h.log("the portal chose %d times, %d choices handed back" % (asked, restored))
        assert asked == 1, "the portal chose %d times" % asked
        width, height = upstreams[0]["width"], upstreams[0]["height"]
        # The encoder may scale the screen down, never change its shape.
        assert width > 0 and abs(width / height - OUTPUT[0] / OUTPUT[1]) < 0.02, upstreams
        e2e_steps.own_share_without_spinner(h, "2-own-share-tile")
        token = stored_token(h)
        assert token, "no restore token was stored"
        h.log("restore token stored")

    with h.step("Stop ends the share and the portal's session"):
        stop_share(h)

    with h.step("a second share hands the portal the stored token"):
        share_screen(h, "3")
        asked, again = portal_asked(h)
        assert asked == 1 and again > restored, "the portal chose %d times, %d choices handed back" % (asked, again)
        stop_share(h)
        e2e_steps.leave_and_close(h)
