"""The client with its own main window: after its start-up it opens its
window under the product's title, shows the central busy indicator and
reaches the sign-in view without a QML warning. Closing the window while not in a room
ends it in order with exit code 0 and a clean end noted in its settings; a
killed run is noticed by the next start."""

import configparser
import os
import shutil
import signal

import corvane_e2e

UNCLEAN = "previous session ended without clean UI shutdown"


def keep_log(h, name):
    """Keeps the client's log of this run (the next start writes client.log anew)."""
    shutil.copyfile(os.path.join(h.folder, "client.log"), os.path.join(h.folder, name))


def settings_file(h):
    """The client's app_settings_local.ini below its data folders, or None."""
    for top, _, files in os.walk(os.path.join(h.runtime, "client")):
        if "app_settings_local.ini" in files:
            return os.path.join(top, "app_settings_local.ini")
    return None


def clean_ui_shutdown(h):
    path = settings_file(h)
    if path is None:
        return None
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    with open(path, encoding="utf-8") as file:
        parser.read_string("[top]\n" + file.read())
    for section in parser.sections():
        if "CleanAppUiShutdown" in parser[section]:
            return parser[section]["CleanAppUiShutdown"]
    return None


def qml_warnings(h):
    """The client's warnings of the QML engine: records that name a document.
    Left out: Qt 6.4's type loader notes singletons of one module that import
    their own module ("Cyclic dependency detected", the UI library's and the
    design tokens' singletons), which are no fault of a document."""
    return [r for r in h.client_records() if r["level"] in ("WARN", "ERRO", "CRIT")
            and ("qrc:/" in r["message"] or "file:/" in r["message"] or ".qml" in r["message"])
            and not r["message"].startswith("Cyclic dependency detected between")]


# The central busy indicator, watched by the client itself in each frame it draws.
BUSY = "AppStateViews BusyIndicator"

with corvane_e2e.Harness() as h:
    # Verbose: the main document's load is a debug record.
    h.start(arguments=["--verbose"], environment={"CORVANE_TEST_FRAME_ITEMS": BUSY})

    with h.step("the main window loads without a QML warning and shows the busy indicator"):
        h.wait_for_record("loading main qml completed")
        # The indicator shows only until the first view state settles (the switch's delay
        # and fade, under a second): the client's own record of the first frame that drew
        # it tells, where a walk of the accessible tree under load would race with it.
        busy = h.wait_for_record("test frame shows item", name=BUSY)
        h.log("the first frame with the busy indicator: %s" % busy)
        assert busy["accessibleName"] == "Connection is being established.", busy
        window, (x, y, width, height) = h.place("frame", "corvane")
        h.log("the window: %s" % window.describe())
        assert width >= 320 and height >= 536, window.describe()
        # Drawn inside the window, around its middle.
        left, top = float(busy["x"]), float(busy["y"])
        right, bottom = left + float(busy["width"]), top + float(busy["height"])
        assert float(busy["opacity"]) > 0 and 0 <= left < right <= width and 0 <= top < bottom <= height, busy
        assert left < width / 2 < right, "the busy indicator is not centred: %s" % busy

    with h.step("the sign-in view comes without a QML warning"):
        h.wait_for_view("Login")
        # No stored credentials: the silent sign-in fails and the choices show.
        h.find("push button", "Join a Meeting")
        h.screenshot("sign_in_state")
        warnings = qml_warnings(h)
        h.log("QML warnings: %r" % [r["message"] for r in warnings])
        assert not warnings, warnings
        # A fresh data folder had no previous session to end uncleanly.
        assert not any(r["message"] == UNCLEAN for r in h.client_records()), "an unclean end noted on a fresh folder"

    with h.step("closing the window while not in a room ends the client cleanly"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
        h.wait_for_record("about to leave main()")
        # A clean end is the setting's default, which leaves the file.
        value = clean_ui_shutdown(h)
        assert value in ("true", None), "CleanAppUiShutdown is %r in %s" % (value, settings_file(h))
        keep_log(h, "client-first-run.log")

    with h.step("after a clean end the next start notes nothing; after a killed run it does"):
        h.start_client(arguments=["--verbose"])
        h.wait_for_view("Login")
        assert not any(r["message"] == UNCLEAN for r in h.client_records()), "an unclean end noted after a clean one"
        # Cleared at the start; the settings store it within a second.
        h.wait_until(lambda: clean_ui_shutdown(h) == "false", "CleanAppUiShutdown cleared while running", timeout=30)
        h._client.send_signal(signal.SIGKILL)
        h.wait_for_client_exit()
        keep_log(h, "client-killed-run.log")
        h.start_client(arguments=["--verbose"])
        h.wait_for_record(UNCLEAN)
        h.wait_for_view("Login")
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
