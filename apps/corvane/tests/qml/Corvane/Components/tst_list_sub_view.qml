import QtQuick
import QtTest
import Zentra as Zentra
import Corvane.Components
import Corvane.UIKit as UIKit
import CorvaneTest
import ruzazu

// The sub-page frame: its header, divider and back key, the body made only
// while the page is current and fresh at every showing, the heights of the
// auto-size mode, and one usage event per showing.
TestCase {
    id: testCase

    height: 600
    name: "ListSubView"
    // (A test case is hidden by default: the panels under test must show.)
    visible: true
    when: windowShown
    width: 400

    InRoomAppStub {
        id: app
    }
    Component {
        id: pageComponent

        ListSubView {
            id: page

            property int backCount: 0

            width: 360

            onGoBack: backCount += 1

            Column {
                objectName: "page body"

                TextInput {
                    objectName: "page field"
                    width: 200
                    height: 30
                    activeFocusOnTab: true
                }
                Rectangle {
                    width: 200
                    height: 120
                    color: "#88aaff"
                }
            }
        }
    }
    Component {
        id: stackComponent

        UIKit.StackView {
            id: stack

            readonly property alias first: firstPage
            readonly property alias second: secondPage

            anchors.fill: parent
            rootView: firstPage

            ListSubView {
                id: firstPage

                isRootView: true
                title: "First"

                Text {
                    text: "first page"
                }
            }
            ListSubView {
                id: secondPage

                title: "Second"

                onGoBack: stack.pop()

                Column {
                    TextInput {
                        objectName: "second field"
                        width: 200
                        height: 30
                        activeFocusOnTab: true
                    }
                }
            }
        }
    }

    function header(page) {
        return findChild(page, "ListSubView header");
    }

    function init() {
        app.analytics.clear();
    }

    function test_the_header_data() {
        return [
            { tag: "no title", properties: { title: "" }, divider: false, text: "" },
            { tag: "title", properties: { title: "Audio" }, divider: true, text: "Audio" },
            { tag: "title not in the header", properties: { title: "Audio", showTitleInHeader: false },
                divider: true, text: "" },
            { tag: "root page", properties: { title: "Settings", isRootView: true }, divider: true,
                text: "Settings", root: true }
        ];
    }

    function test_the_header(data) {
        const page = createTemporaryObject(pageComponent, app, data.properties);
        page.visible = true;
        page.active = true;
        const row = header(page);
        verify(row);
        compare(row.showDivider, data.divider);
        compare(row.text, data.text);
        compare(row.height, page.preferredHeaderHeight);
        compare(row.buttonBack.visible, !data.root);
        // (Columns place their items when the frame is prepared.)
        const body = findChild(page, "page body");
        tryVerify(() => body.mapToItem(page, 0, 0).y === page.preferredHeaderHeight, 10000, "the body below the header");
        compare(TestHelper.unnamedControls(page), []);
        page.showHeader = false;
        tryVerify(() => body.mapToItem(page, 0, 0).y === 0, 10000, "the body at the top");
        // The back button is a way back as well.
        page.showHeader = true;
        if (!data.root) {
            mouseClick(row.buttonBack);
            compare(page.backCount, 1);
        }
    }

    function test_an_inactive_page_is_an_empty_shell() {
        const page = createTemporaryObject(pageComponent, app, { title: "Shell" });
        verify(!page.item);
        verify(!page.contentItem);
        TestHelper.startMessageCapture();
        page.focusFirstInContent();
        compare(TestHelper.takeMessages(), [], "no error");
        page.autoSizeHeight = true;
        page.visible = true;
        compare(page.height, 0, "an inactive auto-size page is 0 high");
        page.active = true;
        tryCompare(page, "height", page.preferredHeaderHeight + 150);
        page.maxAutoHeight = 100;
        tryCompare(page, "height", 100);
        verify(findChild(page, "page body").height <= 100 - page.preferredHeaderHeight);
        page.active = false;
        compare(page.height, 0);
    }

    // The back key held down emits goBack once; on a root page it still emits.
    function test_the_back_key_data() {
        return [
            { tag: "sub-page", root: false },
            { tag: "root page", root: true }
        ];
    }

    function test_the_back_key(data) {
        const page = createTemporaryObject(pageComponent, app, { title: "Keys", isRootView: data.root });
        page.visible = true;
        page.active = true;
        page.focusFirstInContent();
        verify(findChild(page, "page field").activeFocus);
        TestHelper.keyEvent(testCase.Window.window, "press", Qt.Key_Escape, 0, false);
        for (let i = 0; i < 5; ++i)
            TestHelper.keyEvent(testCase.Window.window, "press", Qt.Key_Escape, 0, true);
        TestHelper.keyEvent(testCase.Window.window, "release", Qt.Key_Escape, 0, false);
        compare(page.backCount, 1);
        // A hidden page takes no back key.
        page.visible = false;
        TestHelper.keyEvent(testCase.Window.window, "press", Qt.Key_Escape, 0, false);
        compare(page.backCount, 1);
    }

    // Leaving a page and coming back shows its body fresh and sends a second event.
    function test_leaving_and_coming_back() {
        const stack = createTemporaryObject(stackComponent, app);
        verify(stack.first.active);
        verify(!stack.second.active);
        verify(!stack.second.item, "a page never shown stays empty");
        compare(app.analytics.events, ["ListSubView"]);
        stack.push(stack.second, false);
        verify(!stack.first.active);
        verify(!stack.first.item);
        const field = findChild(stack.second, "second field");
        verify(field.activeFocus, "the stack focuses the body");
        keyClick("a");
        keyClick("b");
        compare(field.text, "ab");
        compare(app.analytics.events, ["ListSubView", "ListSubView"]);
        keyClick(Qt.Key_Escape);
        compare(stack.currentView, stack.first);
        verify(!stack.second.item);
        stack.push(stack.second, false);
        const fresh = findChild(stack.second, "second field");
        compare(fresh.text, "");
        compare(app.analytics.events.length, 4);
        app.analytics.appUsageEventsEnabled = false;
        stack.pop(null, false);
        stack.push(stack.second, false);
        app.analytics.appUsageEventsEnabled = true;
        compare(app.analytics.events.length, 4, "none while the usage events are off");
    }
}
