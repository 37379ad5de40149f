"""The mini window and the media pop-out window of the product's main window under openbox, in a room of three
participants: Aino talks and sends the bars, Bea and Cem send the checkers, and Cem shares the checkers as a
screen. Minimising the main window on the stage opens the mini window at the screen's top left, 384 x 230,
with Aino's bars as the speaker; the shared-content chip shows Cem's screen with Aino in its corner; restoring
the main window closes it. The media view's "Pop out" opens the pop-out window titled after the sharer, and
Bea starting to share asks for attention on it. A second start in the dark theme shows the mini window again.
Pictures and the accessible-name walk at each step."""

import subprocess
import time

import corvane_e2e
import e2e_steps

ROOM = "Pavilion"
ROOM_ID = "pavilion"
SHARER = "Cem Example"
MINI_SIZE = (384, 230)
# DesignTokens.sizeSpacingMedium: the mini window's distance from the screen's corner.
MINI_MARGIN = 32


def top_windows(h):
    """The client's windows in the accessible tree (the application's children)."""
    return [o for o in h.accessible_objects() if o.path.count("/") == 1]


def box_of(item):
    try:
        return item.extents
    except corvane_e2e.Gone:
        return None


def mini_window(h, timeout=30):
    """The mini window's frame and its place, once it shows at its first place and size."""
    def found():
        for frame in top_windows(h):
            box = box_of(frame)
            if box is not None and tuple(box[2:]) == MINI_SIZE:
                return frame, box
        return None
    return h.wait_until(found, "the mini window, %d x %d" % MINI_SIZE, timeout=timeout)


def mini_window_gone(h):
    h.wait_until(lambda: not any(box_of(f) is not None and tuple(box_of(f)[2:]) == MINI_SIZE for f in top_windows(h)),
                 "the mini window to close", timeout=30)


def in_window(h, box, name, what, timeout=30):
    """The showing object called |name| (any role) whose window lies at |box|."""
    def found():
        for item in h.accessible_objects():
            if item.name != name or "showing" not in item.states:
                continue
            frame = item.window()
            if frame is not None and box_of(frame) == box:
                return item
        return None
    return h.wait_until(found, what, timeout=timeout)


def show_controls(h, box):
    """The pointer over the mini window's upper part, where it shows its controls."""
    h.move_pointer(box[0] + box[2] // 2, box[1] + 40)
    in_window(h, box, "Microphone", "the mini window's microphone button")


def wait_for_colours(h, name, area, wanted, what):
    """Pictures of the screen until the part |area| holds red, green and blue pixels (|wanted| true) or none;
    the last picture's path."""
    def look():
        path = h.screenshot(name, settle=0)
        _, pure = e2e_steps.area_colours(h, path, area)
        holds = all(pure[c] > 20 for c in ("red", "green", "blue"))
        h.log("%s: %s in %s" % (name, pure, area))
        return path if holds == wanted else None
    return h.wait_until(look, what, timeout=60, interval=1.0)


def main_window_id(h):
    """The X window of the client's main window: the active one on the stage."""
    return h._xdotool("getactivewindow").strip()


def minimise_to_the_mini_window(h, main):
    h._xdotool("windowminimize", "--sync", main)
    frame, box = mini_window(h)
    assert box[:2] == (MINI_MARGIN, MINI_MARGIN), "the mini window at %s, not at the screen's top left" % (box,)
    return box


def pointer_away(h):
    """The pointer off the mini window, which then hides its controls: the picture shows unveiled."""
    h.move_pointer(900, 700)


def speaker_and_share(h, box, theme):
    """The mini window's speaker layout with Aino's bars, then Cem's screen with Aino in the corner; pictures
    of each without and with the controls."""
    # The speaker fills the window; the thumbnail row covers its bottom.
    middle = (box[0] + 40, box[1] + 70, box[2] - 80, 80)
    pointer_away(h)
    wait_for_colours(h, "mini-speaker-" + theme, middle, True, "Aino's bars as the speaker")
    show_controls(h, box)
    e2e_steps.names_walk(h, "the mini window's speaker layout")
    h.screenshot("mini-speaker-controls-" + theme)
    h.click_on(in_window(h, box, "Shared content", "the shared-content chip"))
    # The shared checkers fill the window; the speaker's square (the larger of 20 % of the height and 32) sits
    # in the bottom-right corner, 8 pixels in.
    side = max(box[3] // 5, 32)
    corner = (box[0] + box[2] - 8 - side + 4, box[1] + box[3] - 8 - side + 4, side - 8, side - 8)
    pointer_away(h)
    wait_for_colours(h, "mini-shared-" + theme, corner, True, "Aino's bars in the shared screen's corner")
    wait_for_colours(h, "mini-shared-" + theme, middle, False, "Cem's checkers over the speaker")
    show_controls(h, box)
    e2e_steps.names_walk(h, "the mini window with shared content")
    h.screenshot("mini-shared-controls-" + theme)


def x11_windows(title):
    """The shown X windows whose title starts with |title|, or None when a window went while the search read it
    (xdotool then fails on the X server's BadWindow; it fails without a word when it finds none)."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + title], capture_output=True,
                            text=True, timeout=10)
    if "BadWindow" in result.stderr:
        return None
    if result.returncode != 0 and (result.stdout.strip() or result.stderr.strip()):
        raise corvane_e2e.StepFailed("xdotool search %r failed: %s" % (title, result.stderr.strip()))
    return result.stdout.split()


def x11_window(h, title):
    """The X window of the client whose title starts with |title|."""
    return h.wait_until(lambda: x11_windows(title) or None, "the window %r on the X server" % title, timeout=30)[0]


def asks_for_attention(window):
    """Whether the X window asks for attention: the urgency flag of WM_HINTS or the window state."""
    output = subprocess.run(["xprop", "-id", window, "WM_HINTS", "_NET_WM_STATE"], capture_output=True,
                            text=True, timeout=10).stdout
    return "urgent" in output.lower() or "_NET_WM_STATE_DEMANDS_ATTENTION" in output, output


with corvane_e2e.Harness() as h:
    h.start_sound()
    h.start_accessibility_bus()
    h.start_window_manager()
    h.start_platform()
    h.start_client()

    with h.step("on the stage, in the window titled after the room: the microphone and the leave button, nothing unnamed"):
        e2e_steps.join_stage_with_video(h, ROOM)
        e2e_steps.window_titled_after(h, ROOM)
        h.find("check box", "Microphone", timeout=30)
        h.find("push button", "Leave room")
        e2e_steps.names_walk(h, "the stage")
        main = main_window_id(h)
        h.screenshot("1-stage")

    with h.step("minimising the main window opens the mini window with the speaker and the shared content"):
        box = minimise_to_the_mini_window(h, main)
        speaker_and_share(h, box, "light")

    with h.step("the gallery layout and back"):
        h.click_on(in_window(h, box, "Shared content", "the shared-content chip"))
        show_controls(h, box)
        h.click_on(in_window(h, box, "Switch to gallery view", "the layout chip"))
        show_controls(h, box)
        in_window(h, box, "Switch to speaker view", "the layout chip switched")
        e2e_steps.names_walk(h, "the mini window's gallery")
        h.screenshot("mini-gallery-light")
        h.click_on(in_window(h, box, "Switch to speaker view", "the layout chip switched"))
        show_controls(h, box)
        in_window(h, box, "Switch to gallery view", "the layout chip back")

    with h.step("restoring the main window closes the mini window"):
        h._xdotool("windowactivate", "--sync", main)
        mini_window_gone(h)
        h.find("push button", "Leave room")

    with h.step("the media view's pop-out opens the window titled after the sharer"):
        # The button shows while the pointer is over the shared content, which fills the stage's right part.
        frame = next(w for w in top_windows(h) if w.name.endswith(ROOM))
        x, y, width, height = frame.extents
        h.move_pointer(x + width * 5 // 8, y + height * 9 // 16)
        h.click("push button", "Pop out")
        title = "Screen share \u2013 " + SHARER
        def popout_title():
            return next((w.name for w in top_windows(h) if w.name.startswith("Screen share")), None)
        first = h.wait_until(popout_title, "the pop-out window", timeout=60)
        h.wait_until(lambda: popout_title() == title or None, "the pop-out window titled %r (it came as %r)" % (title, first),
                     timeout=30)
        popout = x11_window(h, "Screen share")
        h.screenshot("2-popout")
        e2e_steps.names_walk(h, "the pop-out window")

    with h.step("another participant starting to share asks for attention on the pop-out window"):
        # The main window in front, so that the pop-out window is not the one with the focus.
        h._xdotool("windowactivate", "--sync", main)
        urgent, hints = asks_for_attention(popout)
        assert not urgent, "the pop-out window asks for attention before any share: %s" % hints
        h.platform("screen", room=ROOM_ID, participant="p-bea", on=True)
        # (The request lasts four seconds.)
        deadline = time.monotonic() + 3.5
        while not urgent and time.monotonic() < deadline:
            urgent, hints = asks_for_attention(popout)
            time.sleep(0.05)
        assert urgent, "the pop-out window did not ask for attention: %s" % hints
        h.screenshot("3-popout-second-share")

    with h.step("closing the pop-out window, leaving the room, ending the client"):
        h._xdotool("windowactivate", "--sync", popout)
        h.press("alt+F4")
        h.wait_until(lambda: x11_windows("Screen share") == [], "the pop-out window to close", timeout=30)
        h.platform("screen", room=ROOM_ID, participant="p-bea", on=False)
        e2e_steps.leave_and_close(h)

    with h.step("in the dark theme: the mini window's speaker and shared content"):
        e2e_steps.store_settings(h, DarkTheme=True)
        h.start_client()
        e2e_steps.join_stage_with_video(h, ROOM)
        main = main_window_id(h)
        assert not any(w.name.startswith("Screen share") for w in top_windows(h)), "a closed pop-out window came back"
        box = minimise_to_the_mini_window(h, main)
        speaker_and_share(h, box, "dark")
        h._xdotool("windowactivate", "--sync", main)
        mini_window_gone(h)
        e2e_steps.leave_and_close(h)
