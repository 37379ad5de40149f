"""A first start after a crash of the run before: with latest_crash.json in the
client's data folder (as the crash handler leaves it), "Continue" of the welcome
view leads to the crash-report view first, whose "Continue" goes on through the
network check to the sign-in view and keeps the report aside. A picture and the
accessible-name walk at both views."""

import json
import os

import corvane_e2e
from e2e_steps import named, names_walk


with corvane_e2e.Harness() as h:
    with h.step("the crash handler's hand-over lies in the data folder"):
        data = os.path.join(h.runtime, "client", "xdg_data_home")
        crashes = os.path.join(data, "corvane", "crashes")
        os.makedirs(crashes, mode=0o700)
        for folder in (data, os.path.join(data, "corvane"), crashes):
            os.chmod(folder, 0o700)
        with open(os.path.join(crashes, "latest_crash.json"), "w", encoding="utf-8") as file:
            json.dump({"reason": "SIGSEGV", "version": "0.0.0"}, file)

    h.start(welcome=True)

    with h.step("the welcome view comes first"):
        h.wait_for_view("Welcome")
        named(h, "Welcome to Corvane", "the welcome title")
        names_walk(h, "welcome")

    with h.step("Continue leads to the crash report"):
        h.click("push button", "Continue")
        h.wait_for_view("CrashReport")
        named(h, "Corvane Quit Unexpectedly", "the crash report's title")
        h.find("push button", "Contact support")
        h.screenshot("1-crash-report")
        names_walk(h, "crash report")

    with h.step("Continue of the crash report goes on to the sign-in view"):
        h.click("push button", "Continue")
        h.wait_for_record("state changed", new="StateNetworkCheck")
        h.wait_for_view("Login")
        h.screenshot("2-sign-in")
        names_walk(h, "sign-in")
        moved = [name for name in os.listdir(crashes) if name != "latest_crash.json"]
        assert not os.path.exists(os.path.join(crashes, "latest_crash.json")), os.listdir(crashes)
        assert moved, "the report was kept aside: %r" % os.listdir(crashes)

    with h.step("closing the window ends the client"):
        assert h.close_window() == 0
