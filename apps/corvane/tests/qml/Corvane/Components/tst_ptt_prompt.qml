import QtQuick
import QtTest
import Corvane.Components
import Corvane.Util
import CorvaneTest
import ruzazu

// The push-to-talk notice: with a trust checker that asks the test App's
// system utilities as a system that requires trust would, with the real
// checker (which never requires it here), and with a real key listener whose
// taps fail, as in a desktop session without global key listening.
TestCase {
    id: testCase

    height: 500
    name: "PttPrompt"
    visible: true
    when: windowShown
    width: 400

    AppStub {
        id: app

        property QtObject audio: QtObject {
            readonly property alias pttListenerStatus: listener.listenerStatus
        }
        property var macOSProcessTrustChecker: scriptedChecker
        property QtObject settings: QtObject {
            property QtObject pushToTalk: QtObject {
                property bool value: false
            }
        }

        anchors.fill: parent

        // Polls as the real checker does on a system that requires trust.
        Timer {
            id: scriptedChecker

            property bool enabled: app.settings.pushToTalk.value
            readonly property bool isUntrusted: enabled && !trusted
            property bool trusted: App.systemUtilities.isProcessTrusted()

            interval: trusted ? 10000 : 500
            repeat: true
            running: enabled

            onTriggered: trusted = App.systemUtilities.isProcessTrusted()
        }
        MacOSProcessTrustChecker {
            id: realChecker

            enabled: app.settings.pushToTalk.value
        }
        KeyCombinationListener {
            id: listener

            keyList: app.settings.pushToTalk.value ? [Qt.Key_Control] : []
        }
        PanelPttAccessibilityPrompt {
            id: prompt

            width: 300
        }
    }

    function picture(name) {
        waitForRendering(prompt);
        const folder = TestHelper.screenshotFolder("ptt_prompt");
        if (folder !== "")
            verify(TestHelper.grabWindow(prompt.Window.window, folder + "/" + name + ".png"));
    }

    function message() {
        return findChild(prompt, "PanelPttAccessibilityPrompt message");
    }

    function init() {
        AppFixtures.setGlobalKeyTapsAvailable(true);
        TestHelper.setDynamicProperty(App.systemUtilities, "processTrusted", false);
        app.macOSProcessTrustChecker = scriptedChecker;
        App.systemUtilities.clearCalls();
        OpenedUrls.install(["https"]);
        OpenedUrls.clear();
    }

    function cleanup() {
        app.settings.pushToTalk.value = false;
        tryVerify(() => listener.listenerStatus !== GlobalKeyListener.Listening, 5000);
        AppFixtures.setGlobalKeyTapsAvailable(true);
        TestHelper.setDynamicProperty(App.systemUtilities, "processTrusted", false);
    }

    // Off, nothing shows whatever the trust; on and untrusted the notice with
    // its two buttons shows, and once the system reports trust it goes within
    // half a second without a click.
    function test_trust_notice() {
        verify(!prompt.visible, "push-to-talk off");
        app.settings.pushToTalk.value = true;
        tryVerify(() => prompt.visible, 1000, "on and untrusted");
        compare(message().text, "corvane needs your permission to receive keyboard inputs from your computer. If you want to use Push-to-talk, please authorize corvane in your system Security&Privacy settings.");
        const authorize = findChild(prompt, "PanelPttAccessibilityPrompt authorize");
        const learnMore = findChild(prompt, "PanelPttAccessibilityPrompt learn more");
        verify(authorize.visible && learnMore.visible);
        compare(authorize.text, "Authorize");
        compare(learnMore.text, "Learn more");
        verify(prompt.height >= message().height + authorize.height + learnMore.height);
        picture("trust");
        compare(TestHelper.unnamedControls(prompt), []);
        authorize.clicked();
        compare(App.systemUtilities.callsOf("openSystemAccessibilityList").length, 1);
        learnMore.clicked();
        compare(OpenedUrls.urls().length, 1);
        verify(OpenedUrls.urls()[0].endsWith("/miscellaneous/authorize-camera-microphone-and-accessibility-feature-on-macos/"),
               OpenedUrls.urls()[0]);

        wait(200);
        TestHelper.setDynamicProperty(App.systemUtilities, "processTrusted", true);
        const granted = Date.now();
        tryVerify(() => !prompt.visible, 1000);
        verify(Date.now() - granted <= 500 + 100, "hidden by the next check");

        TestHelper.setDynamicProperty(App.systemUtilities, "processTrusted", false);
        tryVerify(() => prompt.visible, 11000, "trust lost again");
        app.settings.pushToTalk.value = false;
        verify(!prompt.visible);
    }

    // The real checker never reports distrust here: no notice for that reason.
    function test_real_checker_never_shows_it() {
        app.macOSProcessTrustChecker = realChecker;
        app.settings.pushToTalk.value = true;
        tryCompare(listener, "listenerStatus", GlobalKeyListener.Listening, 5000);
        wait(700);
        verify(!realChecker.isUntrusted);
        verify(!prompt.visible);
    }

    // No global key listening in this session: the same panel with the
    // session's text and no buttons, only while push-to-talk is on. (The
    // listener keeps the tap it made once and only enables it again, so this
    // runs first, before any tap exists: test functions run by name.)
    function test_a_session_without_global_keys() {
        app.macOSProcessTrustChecker = realChecker;
        AppFixtures.setGlobalKeyTapsAvailable(false);
        app.settings.pushToTalk.value = true;
        tryCompare(listener, "listenerStatus", GlobalKeyListener.Failed, 5000);
        tryVerify(() => prompt.visible, 1000);
        compare(message().text, "Push-to-talk needs an X11 session: in this desktop session the key is not detected while other applications have the focus.");
        verify(!findChild(prompt, "PanelPttAccessibilityPrompt authorize").visible);
        verify(!findChild(prompt, "PanelPttAccessibilityPrompt learn more").visible);
        verify(prompt.height < 3 * message().height);
        picture("session");
        app.settings.pushToTalk.value = false;
        verify(!prompt.visible);
    }
}
