"""File sharing on the real client against the local test platform, in the
stage's side panel opened from the header's "File sharing", on its
"Participants" tab. In "Team room", which shares one file of the scenario (a
participant's), the user finds the file's row by its name and downloads
it: the transfer dialog opens by itself with the finished row and its "Open"
and "Show in folder", the transfers button shows once it is closed, and the file lies in the
download folder with the listed size. The platform's file command makes a
second row appear. The upload button opens the file dialog, a file of a known
size is chosen (its folder typed into the dialog's path), and the platform's records hold its name, size
and SHA-256. Pictures at each step, each with the accessible-name walk."""

import hashlib
import os

import corvane_e2e
import e2e_steps

ROOM = "team"
SCENARIO_FILE = ("Quarterly plan.pdf", 183000)
SHARED = ("Minutes.txt", 4200)
UPLOAD_NAME = "Budget 2027.ods"
UPLOAD_SIZE = 91234
DOWNLOAD_DELAY_MS = 1500
UPLOAD_RATE = 30000
FILE_TABS = "File sharing sidebar menu"
# The transfers button's name and its dialog's heading.
TRANSFERS = "File transfers"


def names_walk(h, view):
    unnamed = h.unnamed_controls()
    assert not unnamed, "%s: controls without a name: %s" % (view, "; ".join(u.describe() for u in unnamed))


def picture(h, name, walk=True):
    # The pointer away from the panel, so that no tooltip covers it.
    h._xdotool("mousemove", "--sync", 10, 10)
    path = h.screenshot(name)
    if walk:
        names_walk(h, name)
    h.log("picture %s" % path)


def row_button(h, file_name, button):
    """The showing push button |button| on the row of |file_name|: the one whose middle lies within the row's
    leading check box's height."""
    def found():
        rows = [o for o in h.find_all("check box", file_name) if o.extents[2] > 0]
        if len(rows) != 1:
            return None
        _, top, _, height = rows[0].extents
        for candidate in h.find_all("push button", button):
            x, y, width, h_ = candidate.extents
            if width > 0 and top <= y + h_ // 2 <= top + height:
                return candidate
        return None
    return h.wait_until(found, "the %r button on the row of %r" % (button, file_name))


def downloaded(name):
    """Paths of files called |name| below the test's home folder."""
    found = []
    for top, _, files in os.walk(os.environ["HOME"]):
        found.extend(os.path.join(top, f) for f in files if f == name)
    return found


with corvane_e2e.Harness() as h:
    h.start(arguments=["--skipquicksetup", "--verbose"])

    with h.step("signed in and on the stage of the team room, the panel lists the scenario's file"):
        e2e_steps.sign_in(h)
        h.click("push button", "Join: Team room")
        e2e_steps.enter_stage(h)
        e2e_steps.toggle_panel(h, "File sharing")
        # The panel opens on the moderators' files; the scenario's file is a participant's.
        e2e_steps.panel_tab(h, FILE_TABS, "Participants")
        h.find("check box", SCENARIO_FILE[0], timeout=60)
        h.find("push button", "Upload")
    picture(h, "1-panel")

    with h.step("the row's download button ends in a finished transfer with Open and Show in folder"):
        # The transfer dialog opens by itself for a transfer that is under way when the transfer list counts
        # (100 ms after a change): the platform answers the download 1.5 s late, as a slow server would, so
        # that the loopback's 50 ms download does not end before the count.
        h.platform("downloadDelay", ms=DOWNLOAD_DELAY_MS)
        h.click_on(row_button(h, SCENARIO_FILE[0], "Download"))
        # The dialog over the panel (which leaves the accessible tree while a dialog covers it).
        h.find("heading", TRANSFERS)
        h.find("push button", "Show in folder", timeout=60)
        h.find("push button", "Open")
        paths = h.wait_until(lambda: [p for p in downloaded(SCENARIO_FILE[0])
                                      if os.path.getsize(p) == SCENARIO_FILE[1]] or None,
                             "the downloaded file of %d bytes" % SCENARIO_FILE[1])
        h.log("downloaded to %s" % paths)
    picture(h, "2-download")

    with h.step("the platform's file command makes a second row appear"):
        h.press("Escape")
        h.wait_gone("push button", "Show in folder")
        # The transfers button that the dialog belongs to, in the panel's footer again.
        h.find("push button", TRANSFERS)
        answer = h.platform("file", room=ROOM, participant="p-cho", name=SHARED[0], size=SHARED[1])
        h.log("file command: %s" % answer)
        h.find("check box", SHARED[0], timeout=60)
        h.find("check box", SCENARIO_FILE[0])
    picture(h, "3-two-rows")

    with h.step("the upload button's file dialog takes a typed folder, and the records hold the upload"):
        folder = os.path.join(h.folder, "to-upload")
        os.makedirs(folder, exist_ok=True)
        content = os.urandom(UPLOAD_SIZE)
        with open(os.path.join(folder, UPLOAD_NAME), "wb") as out:
            out.write(content)
        digest = hashlib.sha256(content).hexdigest()
        # The upload, too, is under way when the transfer list counts: read at 30 kB/s, about three seconds.
        h.platform("uploadRate", bytesPerSecond=UPLOAD_RATE)
        h.click("push button", "Upload")
        # Qt's own file dialog: Ctrl+L edits the folder's path, Return goes there; the file's entry is
        # chosen and "Open" takes it.
        h.find("push button", "Cancel", timeout=60)
        h.press("ctrl+l")
        h.type_text(folder)
        h.press("Return")
        h.click("label", UPLOAD_NAME)
        h.wait_until(lambda: "enabled" in h.find("push button", "Open").states, "the dialog's Open enabled")
        # (Qt's own dialog leaves some of its controls unnamed: no walk here.)
        picture(h, "4-file-dialog", walk=False)
        h.click("push button", "Open")
        uploads = h.wait_until(lambda: [u for u in h.records().get("uploads", []) if u.get("name") == UPLOAD_NAME]
                               or None, "the upload in the platform's records", timeout=60)
        h.log("uploads: %s" % uploads)
        assert uploads[0]["size"] == UPLOAD_SIZE, "the upload's size: %s" % uploads[0]
        assert uploads[0]["sha256"] == digest, "the upload's digest: %s, not %s" % (uploads[0]["sha256"], digest)
        assert uploads[0]["accepted"] and uploads[0]["user"] == "user-ada", "the upload: %s" % uploads[0]
        # The transfer dialog opens by itself for the upload: both transfers, in their sections.
        h.find("heading", TRANSFERS)
        h.wait_until(lambda: h.find_all("push button", "Clear") or None, "the finished upload's row")
    picture(h, "5-upload-and-download")

    with h.step("the uploaded file gets its row"):
        h.press("Escape")
        h.find("check box", UPLOAD_NAME, timeout=60)
    picture(h, "6-three-rows")

    with h.step("leaving the room and closing the window end the client with 0"):
        e2e_steps.leave_and_close(h)
