"""The client with its own main document: after its start-up it opens its
window, and closing the window ends it in order with exit code 0."""

import corvane_e2e

with corvane_e2e.Harness() as h:
    # Verbose: the main document's load is a debug record.
    h.start(arguments=["--verbose"])

    with h.step("the main document loads and the start-up goes on"):
        h.wait_for_record("loading main qml completed")
        h.wait_for_view("Login")

    with h.step("the window is shown"):
        window = h.find("frame", "corvane")
        x, y, width, height = window.extents
        h.log("the window: %s" % window.describe())
        assert width > 0 and height > 0, window.describe()
        h.screenshot("main_window")

    with h.step("closing the window ends the client"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
        h.wait_for_record("about to leave main()")
