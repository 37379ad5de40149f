"""The home view of the real client: signing in leads to the home view with
the scenario company's rooms, the company choice comes once (two companies),
joining a room from its row reaches quick setup or, with --skipquicksetup,
the stage, and leaving the room returns to the home view without the
company choice. Pictures of the home view and the company choice."""

import corvane_e2e
import e2e_steps
from e2e_steps import open_department, sign_in

ROOMS = ["Daily standup", "Kitchen"]
CHOICE = "Acme Testing Ltd, Select company"


def company_choice_rows(h):
    return [o for o in h.accessible_objects() if o.name.endswith(", Select company") and "showing" in o.states]


with corvane_e2e.Harness() as h:
    h.start()

    with h.step("signing in leads to the home view with the company choice"):
        sign_in(h)
        h.wait_until(lambda: len(company_choice_rows(h)) == 2, "the two companies of the choice", timeout=60)
        h.screenshot("1-company-choice")
        h.press("Escape")
        h.wait_until(lambda: not company_choice_rows(h), "the choice closed", timeout=30)

    with h.step("the home view lists the company's rooms with their join buttons"):
        open_department(h, "Engineering")
        for room in ROOMS:
            h.find("push button", "Join: " + room)
        h.screenshot("2-home")
        unnamed = h.unnamed_controls()
        assert not unnamed, "controls without a name: %s" % [o.describe() for o in unnamed]

    with h.step("joining a room from its row reaches quick setup"):
        h.click("push button", "Join: Daily standup")
        h.wait_for_view("QuickSetup")

    with h.step("the window closes"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code

    with h.step("with --skipquicksetup the join reaches the stage, and leaving returns home without the choice"):
        h.start_client(arguments=["--skipquicksetup"])
        sign_in(h)
        h.wait_until(lambda: len(company_choice_rows(h)) == 2, "the company choice of this run", timeout=60)
        # Choosing the current company only closes the choice.
        current = next(o for o in company_choice_rows(h) if o.name == CHOICE)
        h.click(current.role, current.name)
        h.wait_until(lambda: not company_choice_rows(h), "the choice closed", timeout=30)
        open_department(h, "Engineering")
        h.click("push button", "Join: Daily standup")
        e2e_steps.enter_stage(h)
        e2e_steps.leave_room(h)
        open_department(h, "Engineering")
        h.find("push button", "Join: Kitchen")
        assert not company_choice_rows(h), "the company choice came again on the return from the room"
        h.screenshot("3-home-after-room")
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
