"""The home view's room directory in the real client: the level-by-level list
starts at the company's top level; a department's row opens its level with the
breadcrumb trail, three departments deep, and the home button returns; the
meeting list shows three of the four meetings and "Show more", which shows the
fourth; a room the platform adds appears in its department's level at the next
poll, and a department whose last room the platform removes leaves the list.
A picture and the accessible-name walk at each step."""

import corvane_e2e
from e2e_steps import sign_in

HOME = "Jump to root directory"
MEETINGS = ["Sprint planning", "Design review", "Retrospective", "Customer demo"]
# The directory is polled at most every 10 s.
POLL = 40


def showing(h, role, name):
    return [o for o in h.find_all(role, name)]


def walk(h, what):
    unnamed = h.unnamed_controls()
    assert not unnamed, "controls without a name at %s: %s" % (what, [o.describe() for o in unnamed])


def folder(name):
    return name + ", Open Folder"


with corvane_e2e.Harness() as h:
    h.start()

    with h.step("signed in, the home view shows the top level of the directory"):
        sign_in(h)
        h.find("push button", "Join: Lobby", timeout=60)
        h.find("push button", folder("Engineering"))
        h.find("push button", folder("Sales"))
        assert not showing(h, "push button", HOME), "a breadcrumb bar at the top level"
        assert not showing(h, "push button", "Join: Core sync"), "a room of a department at the top level"
        h.screenshot("1-top-level")
        walk(h, "the top level")

    with h.step("department rows open their levels, three deep, with the trail"):
        h.click("push button", folder("Engineering"))
        h.find("push button", HOME)
        h.find("push button", "Join: Engineering hall")
        h.click("push button", folder("Platform"))
        h.find("push button", "Join: Platform room")
        h.click("push button", folder("Core"))
        h.find("push button", "Join: Core sync")
        h.find("push button", "Join: Core lab")
        # The trail: Engineering and Platform lead back; the shown department's crumb is disabled, which
        # leaves it out of the accessible tree as every disabled button.
        crumbs = [h.find("push button", name) for name in ("Engineering", "Platform")]
        assert all("enabled" in c.states for c in crumbs), [c.describe() for c in crumbs]
        assert crumbs[0].extents[0] < crumbs[1].extents[0], "the trail's order: %s" % [c.describe() for c in crumbs]
        assert not showing(h, "push button", "Core"), "the shown department's crumb is clickable"
        assert not showing(h, "push button", "Join: Lobby"), "the top level still shows"
        h.screenshot("2-core-level")
        walk(h, "the department level")

    with h.step("a crumb goes back to its level, the home button to the top level"):
        h.click("push button", "Platform")
        h.find("push button", "Join: Platform room")
        h.wait_gone("push button", "Join: Core sync")
        h.click("push button", HOME)
        h.find("push button", "Join: Lobby")
        h.wait_gone("push button", HOME)
        h.screenshot("3-back-home")

    with h.step("the meeting list shows three meetings and Show more, which shows the fourth"):
        for name in MEETINGS[:3]:
            h.find("push button", "Join: " + name)
        assert not showing(h, "push button", "Join: " + MEETINGS[3]), "the fourth meeting shows while folded"
        h.click("push button", "Show more")
        h.find("push button", "Join: " + MEETINGS[3])
        h.find("push button", "Show less")
        h.screenshot("4-meetings-unfolded")
        walk(h, "the unfolded meetings")

    with h.step("a room the platform adds appears in its department's level at the next poll"):
        h.click("push button", folder("Engineering"))
        h.click("push button", folder("Platform"))
        h.click("push button", folder("Core"))
        h.find("push button", "Join: Core lab")
        h.platform("addRoom", id="core-new", company="acme", parent="core", name="Core annex", kind="room")
        h.find("push button", "Join: Core annex", timeout=POLL)
        h.screenshot("5-room-added")

    with h.step("removing a department's last room takes the department out of the list"):
        h.click("push button", HOME)
        h.find("push button", folder("Sales"))
        h.platform("removeRoom", room="sales-floor")
        h.wait_gone("push button", folder("Sales"), timeout=POLL)
        h.find("push button", folder("Engineering"))
        h.screenshot("6-department-gone")
        walk(h, "the top level after the removal")

    with h.step("the window closes"):
        code = h.close_window()
        assert code == 0, "the client ended with %d" % code
