import QtQuick
import QtTest
import ruzazu 1.0

TestCase {
    id: testCase
    name: "ShellTypes"
    when: windowShown

    // The types are named as property types.
    property AccessibilityManager accessibility: null
    property ScreenOrientationManager orientation: null
    property AppState appState: null
    property AppInfo appInfo: null

    function cleanup() {
        support.clear()
    }

    function test_managersAreNotCreatedInQml_data() {
        return [{ tag: "AccessibilityManager" }, { tag: "ScreenOrientationManager" },
                { tag: "AppState" }, { tag: "AppInfo" }]
    }

    function test_managersAreNotCreatedInQml(data) {
        try {
            Qt.createQmlObject("import ruzazu 1.0; " + data.tag + " {}", testCase, "uncreatable")
            fail(data.tag + " was created")
        } catch (error) {
            verify(error.qmlErrors.length > 0)
            compare(error.qmlErrors[0].message, "Provided by the dark side")
        }
    }

    function test_stateEnumerationsResolve() {
        compare(AppState.StateLaunch, 0)
        compare(AppState.StateInRoom, 7)
        compare(AppState.StateQuitting, 9)
        compare(AppState.Stage, 14)
        compare(AppState.MagicLoginToken, 16)
    }

    function test_announcementsGoOutInTheOrderOfTheirDelays() {
        accessibility = support.createAccessibilityManager()
        accessibility.accessibilityAnnouncement("second", 150)
        accessibility.accessibilityAnnouncement("first", 20)
        accessibility.accessibilityAnnouncement("now")
        tryVerify(() => support.announcements.length === 3, 3000)
        compare(support.announcements, ["now", "first", "second"])
    }

    function test_noAnnouncementAfterTheManagerIsDestroyed() {
        accessibility = support.createAccessibilityManager()
        accessibility.accessibilityAnnouncement("never", 20)
        let manager = accessibility
        accessibility = null
        support.destroyNow(manager)
        wait(100)
        compare(support.announcements.length, 0)
    }

    SignalSpy {
        id: orientationSpy
        signalName: "allowedOrientationsChanged"
    }

    function test_orientationWritesOfTheSameValueEmitNothing() {
        orientation = support.createOrientationManager()
        orientationSpy.target = orientation
        orientation.unlockOrientations()
        orientation.allowedOrientations = 0
        compare(orientationSpy.count, 0)
        orientation.allowedOrientations = Qt.LandscapeOrientation
        orientation.lockOrientations(Qt.LandscapeOrientation)
        compare(orientationSpy.count, 1)
        compare(orientation.allowedOrientations, Qt.LandscapeOrientation)
        orientation.unlockOrientations()
        orientation.unlockOrientations()
        compare(orientationSpy.count, 2)
        orientationSpy.target = null
        support.destroyNow(orientation)
        orientation = null
    }
}
