"""A failing step: the client never reaches the awaited view (it is never
signed in, so "Stage" does not come). The step must fail within its time-out,
keep the client's and the platform's logs and a last picture, and leave no
process behind. This script checks that failure report, and passes when it is
as it should be."""

import os
import time

import corvane_e2e

TIMEOUT = 20

harness = corvane_e2e.Harness()
started = None
try:
    with harness as h:
        h.start()
        h.wait_for_view("Login")
        with h.step("waiting for a view that never comes"):
            started = time.monotonic()
            h.wait_for_view("Stage", timeout=TIMEOUT)
    raise SystemExit("the awaited view came, or its absence was not reported")
except corvane_e2e.StepFailed as failure:
    elapsed = time.monotonic() - started
    print("the step failed as expected after %.1f s: %s" % (elapsed, failure), flush=True)

assert started is not None, "the client did not reach the sign-in view"
assert TIMEOUT <= elapsed < TIMEOUT + 10, "the step failed after %.1f s" % elapsed
assert harness.failure and "waiting for a view that never comes" in harness.failure, harness.failure
assert "Stage" in harness.failure, harness.failure
folder = harness.folder
for kept in ("client.log", "platform.log", "failure.png", "failure.txt"):
    path = os.path.join(folder, kept)
    assert os.path.isfile(path) and os.path.getsize(path) > 0, "%s was not kept" % path
with open(os.path.join(folder, "client.log"), encoding="utf-8", errors="replace") as log:
    assert "viewState changed" in log.read(), "the client's log lacks its records"
assert harness.picture_colours(os.path.join(folder, "failure.png")) > 16, "the last picture is uniform"
assert not harness.leftovers, harness.leftovers
print("the failure report is complete and no process is left", flush=True)
