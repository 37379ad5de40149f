"""The check for controls without an accessible name, on a document whose
controls are all named but one push button: it names that button alone. Also
the keyboard through XTest, and a picture compared with its reference."""

import os

import corvane_e2e

REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "references", "unnamed_button.png")

with corvane_e2e.Harness() as h:
    h.start()

    with h.step("the document shows"):
        h.wait_for_view("Login")
        h.find("push button", "Named button")
        h.find("check box", "Remember me")
        h.find("radio button", "Speaker view")
        h.find("list item", "Second room")

    with h.step("only the unnamed button lacks a name"):
        unnamed = h.unnamed_controls()
        for control in unnamed:
            h.log("without a name: " + control.describe())
        assert len(unnamed) == 1, [control.describe() for control in unnamed]
        button = unnamed[0]
        assert button.role == "push button", button.describe()
        assert button.description == "the button without a name", button.describe()
        x, y, width, height = button.extents
        assert (width, height) == (48, 32), button.describe()

    with h.step("two objects of one name are both named, and neither is clicked"):
        try:
            h.click("push button", "Twice", timeout=10)
            raise AssertionError("a button of two with one name was clicked")
        except corvane_e2e.StepFailed as failure:
            h.log("as it should: %s" % failure)
            assert str(failure).startswith("2 objects are push button 'Twice'"), failure
            assert str(failure).count("push button 'Twice' at") == 2, failure

    with h.step("typing into the text field"):
        field = h.click("text", "Display name")
        h.type_text("Ada Lindqvist")
        h.wait_until(lambda: field.text() == "Ada Lindqvist", "the typed name in the field", timeout=20)
        h.press("ctrl+a", "BackSpace")
        h.type_text("Ada")
        h.wait_until(lambda: field.text() == "Ada", "the name typed again", timeout=20)

    with h.step("the unnamed button looks as its reference"):
        picture = h.screenshot("names")
        difference = h.compare_picture(picture, REFERENCE, tolerance=2.0, at=(x, y))
        h.log("difference from the reference: %.3f" % difference)

    with h.step("closing the window ends the client"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
