import QtQuick
import QtQuick.Templates as T
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// When the scroll bar shows and how wide it is; the progress indicator's sweep,
// its completion badge and what it tells a screen reader.
Item {
    id: root

    width: 400
    height: 400

    ZentraWindow {
        id: window

        width: 400
        height: 400
        visible: true

        Flickable {
            id: flickable

            contentHeight: 1000
            width: 100
            height: 100

            T.ScrollBar.vertical: ScrollBar {
                id: scrollBar

                colorPressed: "black"
                colorUp: "grey"
            }
        }

        ProgressIndicator {
            id: progress

            color: "blue"
            completionIconSource: "\uf101"
            x: 200
        }
    }

    TestCase {
        name: "Indicators"
        when: windowShown

        function init() {
            scrollBar.policy = T.ScrollBar.AsNeeded;
            scrollBar.active = false;
            flickable.contentHeight = 1000;
            flickable.interactive = true;
            progress.progress = 0;
            progress.showCompletionState = false;
            progress.visible = true;
        }

        function test_shouldShow_data() {
            return [
                {
                    tag: "always on, content fits",
                    policy: T.ScrollBar.AlwaysOn,
                    content: 100,
                    shown: true
                },
                {
                    tag: "always off, active",
                    policy: T.ScrollBar.AlwaysOff,
                    content: 1000,
                    active: true,
                    shown: false
                },
                {
                    tag: "as needed, active, content fits",
                    policy: T.ScrollBar.AsNeeded,
                    content: 100,
                    active: true,
                    shown: true
                },
                {
                    tag: "as needed, size 1",
                    policy: T.ScrollBar.AsNeeded,
                    content: 100,
                    shown: false
                },
                {
                    tag: "as needed, size 0.5",
                    policy: T.ScrollBar.AsNeeded,
                    content: 200,
                    shown: true
                }
            ];
        }

        function test_shouldShow(data) {
            scrollBar.policy = data.policy;
            flickable.contentHeight = data.content;
            scrollBar.active = !!data.active;
            compare(scrollBar.shouldShow, data.shown);
            compare(scrollBar.visible, data.shown);
            compare(scrollBar.contentItem.children[0].opacity, data.shown ? scrollBar.opacitySlim : 0);
        }

        function test_widths_data() {
            return [
                {
                    tag: "slim",
                    width: 4,
                    opacity: 0.5
                },
                {
                    tag: "pressed",
                    pressed: true,
                    width: 8,
                    opacity: 0.8,
                    colour: "black"
                },
                {
                    tag: "pressed without slim mode",
                    pressed: true,
                    noSlim: true,
                    width: 8,
                    opacity: 0.8,
                    colour: "black"
                },
                {
                    tag: "not slim, never pressed",
                    noSlim: true,
                    width: 8,
                    opacity: 0.8
                },
                {
                    tag: "not interactive",
                    interactive: false,
                    width: 2,
                    opacity: 0.5
                }
            ];
        }

        function test_widths(data) {
            const handle = scrollBar.contentItem.children[0];
            scrollBar.disableSlimMode = !!data.noSlim;
            scrollBar.pressed = !!data.pressed;
            scrollBar.interactive = data.interactive !== false;
            compare(handle.width, data.width);
            compare(handle.opacity, data.opacity);
            compare(handle.radius, data.width / 2);
            compare(handle.color, Qt.color(data.colour || "grey"));
            scrollBar.pressed = false;
            scrollBar.interactive = true;
            scrollBar.disableSlimMode = false;
        }

        function test_hoverOnlyOverInteractiveContent() {
            verify(scrollBar.hoverEnabled);
            flickable.interactive = false;
            verify(!scrollBar.hoverEnabled);
            verify(scrollBar.Accessible.ignored);
        }

        function test_progress_data() {
            return [
                {
                    tag: "below 0",
                    progress: -20,
                    sweep: 0,
                    arcShown: false
                },
                {
                    tag: "a quarter",
                    progress: 25,
                    sweep: 90,
                    arcShown: true
                },
                {
                    tag: "above 100",
                    progress: 250,
                    sweep: 360,
                    arcShown: true
                },
                {
                    tag: "above 100 with completion",
                    progress: 250,
                    completion: true,
                    badge: true
                },
                {
                    tag: "below 100 with completion",
                    progress: 99,
                    completion: true,
                    sweep: 356.4,
                    arcShown: true
                },
                {
                    tag: "hidden",
                    progress: 100,
                    completion: true,
                    hidden: true
                }
            ];
        }

        function test_progress(data) {
            progress.progress = data.progress;
            progress.showCompletionState = !!data.completion;
            progress.visible = !data.hidden;
            const arcLoader = progress.children[0];
            const badgeLoader = progress.children[1];
            compare(progress.showingCompletionState, !!data.badge);
            compare(badgeLoader.active, !!data.badge);
            compare(arcLoader.active, data.sweep !== undefined);
            if (data.sweep !== undefined) {
                fuzzyCompare(arcLoader.item.sweep, data.sweep, 0.001);
                compare(arcLoader.item.children[1].visible, data.arcShown);
            }
            compare(progress.Accessible.ignored, !!data.hidden);
        }

        function test_progressAccessibleRole() {
            compare(TestHelper.accessibleRole(progress), 0x30); // QAccessible::ProgressBar
        }
    }
}
