"""The interface fuzzer's smoke run on the real client: started with a fuzzer
run of 500 actions that quits when done, signed in (with the credentials the
first start's file store kept) and then in a room with the scenario's
participants (the platform's join link, opened by the desktop while the run
goes on). The client ends by itself with exit code 0 within a bound, and its
log holds no warning but the few known ones listed below, each with its
reason."""

import os

import corvane_e2e
import e2e_steps
from e2e_steps import sign_in

ACTIONS = 500
# 500 steps of 256 ms are a little over two minutes; steps that send no key
# (no focused item, a refused label, a company switch) and a loaded machine
# under the address sanitizer stretch it, never beyond this.
RUN_BOUND = 420

# Warnings a fuzzer run meets that are no fault of the client. A warning
# comes here only with its reason; anything else fails the run.
KNOWN = e2e_steps.START_WARNINGS + [
    # The run's own choice: a credentials file, so that the second start signs in.
    (r"^credentials are stored unencrypted$", {}),
    # A link's join is a guest's on the test platform, which confirms the media
    # upstreams of signed-in users only: the client drops each unconfirmed one.
    (r"^upstream verification timed out$", {}),
    # Leaving the room (the run may press "Leave") clears the room's token while
    # its streams still run: their token renewal stops there.
    (r"^aborting token update due to empty token$", {}),
    # A stream ended after its connection came up but before it went live (the
    # run changes size, language and devices within moments): its disconnect is
    # held back, as a stream that is not live sends only its opening members.
    (r"^sendControlMsg wrong stream status\.\.\. dropping message$", {"msgType": "8"}),
    # Qt keeps a focused item in the tab order: controls that leave it as they
    # change (a row turning into a plain label) stay in it until the focus moves.
    (r"^QQuickItem: Cannot set activeFocusOnTab to false once item is the active focus item\.$", {}),
    # A stream with nothing to send for 10 s (the run turns the camera and the
    # microphone off at random) is shut down by the transport's idle time-out,
    # which the transport reports as a network error by its rule, and the stream
    # above it as a socket error. (The record's "message" field is the error's.)
    (r"^Transport error: \d+ \(QUIC_STATUS_CONNECTION_IDLE\)$", {"error": "NetworkError"}),
    (r"^skarn socket error$", {"socketError": "NetworkError"}),
    # A window the run shared closed while it was captured (the run opens and
    # closes the client's own windows at random): the capture stops with this
    # warning, by its rule.
    (r"^application window that was captured was closed$", {}),
    # The room or its token changed again while the last room-info read still
    # ran (the run joins by link, leaves and switches companies within
    # moments): the fetcher refuses the second read with this record, by its
    # rule, and the running read schedules the next.
    (r"^another room info request is already running$", {}),
    # A fuzzer run starts the client in developer mode, whose loaders ask for
    # development documents the delivered resources leave out (the release
    # notes' development variables, the developer settings panels, the test
    # bench): Qt's loader reports each missing one, and the fuzzer reports the
    # loader's warning with its last actions. Without the document the loader
    # stays empty, by its rule.
    (r"^(\[FuzzMonkey QML WARNING\] )?qrc:/qt/qml/Dev/[\w/]+\.qml: No such file or directory"
     r"( \[(screenshot: [\w.-]+|no screenshot: limit exceeded)\])?$", {}),
    (r"^\[FuzzMonkey last actions\] \[", {}),
    # The release notes (the run opens them among the settings' entries) come
    # from the support host, which a test machine cannot reach (the request
    # fails at once, or gets no answer within the feed's time-out); in
    # developer mode the feed fetches them again every second while it shows.
    (r"^failed to load news feed: (status 0|no answer within \d+ ms) "
     r"https://support\.corvane\.example/release-notes-\w+\.md hasEmptyResponseText: true$", {}),
    # A media stream whose QUIC connection is not up 2 s after it began falls
    # back to TCP, by its rule, with this warning: the stream hears of its
    # connection on the interface thread, which the address-sanitizer build on
    # a loaded machine holds up for seconds at times (once 2.9 s while the run
    # entered the room of fourteen and its streams started), and the time-out
    # that waited behind the block may come first.
    (r"^connection timed out, attempting TCP fallback$", {}),
    # The address-sanitizer build on software rendering, relabelled in the
    # other language every other step: blocks of a few hundred milliseconds.
    (r"^main thread block; duration: \d+ms$", {}),
    # A list view made asynchronously (the room's views are, within a view
    # switch) asks for its delegates asynchronously too; when its model loses
    # the row whose delegate is still being made (the run drops the connection,
    # and the room's participants go with it) and the view is then cleared, Qt's
    # view cancels that delegate by the row it had and its delegate model warns
    # that the row is gone; the delegate, once made, reaches the view unasked
    # and is let go with the view's other unrequested items.
    (r"^DelegateModel::cancel: index out range \d+ \d+$", {}),
]


def store_options(h, account):
    """The harness's start options with a credentials file in the test's runtime folder in place of none,
    so that a second start signs in with what the first one stored."""
    return ["--skipportcheck", "--noupdate", "--autoacceptwelcome",
            "--credentialspersistor", os.path.join(h.runtime, "credentials.store"),
            "--username", h.scenario["accounts"][account]["email"]]


def warnings(h):
    """The client's warning and error records that are not on the known list."""
    return e2e_steps.unknown_warnings(h, KNOWN)


with corvane_e2e.Harness() as h:
    h.start(options=store_options(h, 0))

    with h.step("signed in once, the credentials stay for the next start"):
        sign_in(h)
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code

    with h.step("started signed in with a run of %d actions, the client goes into the room by its link" % ACTIONS):
        h.start_client(options=store_options(h, 0),
                       arguments=["--skipquicksetup", "--uifuzzer", str(ACTIONS), "--uifuzzerquit"])
        h.wait_for_record("===== FuzzMonkey Started =====")
        h.wait_for_view("Home")
        # (The run may have taken the client on by then: into the room by its row, into a menu.)
        h.screenshot("1-signed-in-while-fuzzing")
        code = h.open_link(h.platform("joinLink", room="lab")["link"])
        assert code == 0, "the start that opened the link ended with %d" % code
        h.wait_for_view("Stage")
        h.screenshot("2-stage-while-fuzzing")

    with h.step("the run ends by itself and the client quits with exit code 0"):
        code = h.wait_for_client_exit(timeout=RUN_BOUND)
        assert code == 0, "the client ended with %d" % code
        h.wait_for_record("===== FuzzMonkey Stopped =====", timeout=1)
        h.wait_for_record("actionCount: %d" % ACTIONS, timeout=1)

    with h.step("the run met no warning but the known ones"):
        found = warnings(h)
        for record in found:
            h.log("warning: %s" % record["message"])
        assert not found, "%d unknown warnings, the first: %s" % (len(found), found[0]["message"])
