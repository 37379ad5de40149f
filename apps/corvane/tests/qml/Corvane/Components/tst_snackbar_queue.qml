import QtQuick
import QtTest
import Corvane.Components
import Corvane.Components.Snackbar
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The message card's layout, colours and fades, the message loader, and the
// queue of the core's notifications fed through the real notification
// manager, in the product's main window.
TestCase {
    id: testCase

    property var app: null
    property var host: null
    property var received: []

    name: "SnackbarQueue"
    when: windowShown

    function init() {
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null);
        tryCompare(app, "mainWindowStartupComplete", true);
        host = hostComponent.createObject(app.contentItem);
        received = [];
    }
    function cleanup() {
        if (host)
            host.destroy();
        host = null;
        wait(0);
        app.destroy();
        wait(0);
        app = null;
    }

    function make(component, properties) {
        const item = component.createObject(host.column, properties || {});
        verify(item, "made");
        return item;
    }
    function childrenOf(item, check) {
        const found = [];
        const walk = node => {
            for (let i = 0; i < node.children.length; ++i) {
                const child = node.children[i];
                if (check(child))
                    found.push(child);
                walk(child);
            }
        };
        walk(item);
        return found;
    }
    function named(item, name) {
        return childrenOf(item, child => child.objectName === name)[0] || null;
    }
    function cards(queue) {
        return childrenOf(queue, child => child.objectName === "SnackbarNotificationManager card");
    }
    function titles(queue) {
        const list = [];
        for (let i = 0; i < queue.model.count; ++i)
            list.push(queue.model.get(i).title);
        return list;
    }
    function notify(priority, title, message, confirm, type) {
        if (type === undefined)
            App.notificationManager.notify(context, priority, title, message || "", confirm === true);
        else
            App.notificationManager.notify(context, type, priority, title, message || "", confirm === true);
    }

    NotificationContext {
        id: context

        name: "test"
    }
    Connections {
        function onNotificationReceived(notification) {
            testCase.received = testCase.received.concat([notification]);
        }

        target: App.notificationManager
    }
    Component {
        id: hostComponent

        Rectangle {
            readonly property alias column: columnItem

            anchors.fill: parent
            color: DesignTokens.colorBackgroundBase
            z: 100

            Column {
                id: columnItem

                spacing: DesignTokens.sizeSpacingXSmall
                width: 600
                x: 20
                y: 20
            }
        }
    }
    Component {
        id: queueComponent

        SnackbarNotificationManager {}
    }
    Component {
        id: cardComponent

        Snackbar {}
    }
    Component {
        id: loaderComponent

        SnackbarMessageLoader {
            id: loader

            property int made: 0

            load: false

            snackbar: Snackbar {
                show: loader.load
                title.text: "A message"

                Component.onCompleted: ++loader.made
            }
        }
    }

    // Which card a sixth notification pushes out.
    function test_eviction_data() {
        const D = NotificationInfo.Priority_Default, H = NotificationInfo.Priority_High;
        const M = NotificationInfo.Priority_Max, L = NotificationInfo.Priority_Low;
        return [{ tag: "five default", priorities: [D, D, D, D, D], kept: ["2", "3", "4", "5", "6"] },
                { tag: "five high", priorities: [H, H, H, H, H], kept: ["2", "3", "4", "5", "6"] },
                { tag: "low first among maximum", priorities: [L, M, M, M, M], kept: ["2", "3", "4", "5", "6"] },
                { tag: "low amid maximum", priorities: [M, M, L, M, M], kept: ["1", "2", "4", "5", "6"] },
                { tag: "low last among maximum", priorities: [M, M, M, M, L], kept: ["1", "2", "3", "4", "6"] },
                { tag: "high keeps before default", priorities: [H, D, H, D, H], kept: ["1", "3", "4", "5", "6"] }];
    }
    function test_eviction(data) {
        const queue = make(queueComponent);
        compare(queue.maxNotifications, 5);
        for (let i = 0; i < 5; ++i)
            notify(data.priorities[i], String(i + 1));
        compare(titles(queue), ["1", "2", "3", "4", "5"]);
        notify(NotificationInfo.Priority_Default, "6");
        compare(titles(queue), data.kept);
        compare(cards(queue).length, 5);
        compare(cards(queue).map(card => card.title.text).join(","), data.kept.join(","), "cards in arrival order");
    }

    function test_a_repeated_id_adds_nothing_and_keeps_the_first_timer() {
        const queue = make(queueComponent, { timeouts: [2000, 2000, 2000, 2000, 2000] });
        notify(NotificationInfo.Priority_Default, "once");
        compare(received.length, 1);
        const start = Date.now();
        const card = cards(queue)[0];
        wait(1500);
        App.notificationManager.notificationReceived(received[0]);
        compare(queue.model.count, 1);
        compare(cards(queue)[0], card, "the same card");
        tryCompare(queue.model, "count", 0, 5000);
        verify(Date.now() - start < 3200, "gone at the first time-out, not a restarted one: " + (Date.now() - start) + " ms");
    }

    function test_timeouts_by_priority_data() {
        return [{ tag: "min", priority: 0, interval: 2000 }, { tag: "low", priority: 1, interval: 3000 },
                { tag: "default", priority: 2, interval: 5000 }, { tag: "high", priority: 3, interval: 8000 },
                { tag: "max", priority: 4, interval: 12000 }, { tag: "99", priority: 99, interval: 5000 },
                { tag: "-1", priority: -1, interval: 5000 }];
    }
    function test_timeouts_by_priority(data) {
        const queue = make(queueComponent);
        notify(data.priority, "timed");
        const card = cards(queue)[0];
        verify(card);
        const timer = card.hideTimer;
        compare(timer.objectName, "SnackbarNotificationManager hideTimer");
        compare(timer.interval, data.interval);
        compare(timer.running, true);
    }

    function test_a_minimum_card_asking_for_confirmation_still_goes() {
        const queue = make(queueComponent);
        notify(NotificationInfo.Priority_Min, "confirm me", "", true);
        const card = cards(queue)[0];
        tryCompare(card, "opacity", 1);
        compare(card.closeButton.visible, true);
        compare(card.closeButton.text, "Close");
        compare(card.interactive, true);
        tryCompare(queue.model, "count", 0, 4000);
    }

    function test_a_click_or_the_close_button_removes_the_card() {
        const queue = make(queueComponent);
        notify(NotificationInfo.Priority_Max, "first", "", true);
        notify(NotificationInfo.Priority_Max, "second", "", true);
        tryVerify(() => cards(queue).every(card => card.opacity === 1 && card.scale === 1));
        mouseClick(cards(queue)[0].baseControl);
        compare(titles(queue), ["second"]);
        mouseClick(cards(queue)[0].closeButton);
        compare(titles(queue), []);
    }

    // A message is plain text: markup in a name shows as written.
    function test_markup_in_a_message_shows_literally() {
        const queue = make(queueComponent);
        notify(NotificationInfo.Priority_High, "Camera connected", "<img src=http://127.0.0.1:1/>");
        const card = cards(queue)[0];
        compare(card.description.textFormat, Text.PlainText);
        compare(card.description.text, "<img src=http://127.0.0.1:1/>");
    }

    // 1000 notifications at once, with repeated ones, missing fields, unknown
    // priorities and 100 KB titles (a few: each is laid out in full).
    function test_a_flood_keeps_five_cards_within_bounds() {
        const queue = make(queueComponent);
        const longText = "word ".repeat(20000);
        for (let i = 0; i < 1000; ++i) {
            if (i % 10 === 3 && received.length > 0)
                App.notificationManager.notificationReceived(received[received.length - 1]);
            else if (i === 5 || i === 500 || i === 998)
                notify(99, longText, longText);
            else
                notify(i % 11 === 0 ? 99 : i % 5, i % 7 === 0 ? "" : "n" + i);
            verify(queue.model.count <= 5);
        }
        waitForRendering(queue);
        const shown = cards(queue);
        compare(shown.length, 5);
        for (const card of shown) {
            verify(card.title.lineCount <= 5, "title lines " + card.title.lineCount);
            verify(card.description.lineCount <= 5);
            verify(card.baseControl.width <= Math.min(card.preferredWidth, card.width) + 0.5);
            verify(Math.min(card.measuredTextWidth, 480) <= 480);
        }
        queue.destroy();
        wait(0);
    }

    // Text width capped at 480 plus icon, busy indicator, close button and
    // margins; a narrower parent wins; empty texts keep the minimum.
    function test_card_width_data() {
        return [{ tag: "long title", title: "x".repeat(400), parent: 700, expect: "capped" },
                { tag: "narrow parent", title: "x".repeat(400), parent: 200, expect: "parent" },
                { tag: "both texts empty", title: "", parent: 600, expect: "minimum" },
                { tag: "short title", title: "Hi", parent: 600, expect: "minimum" }];
    }
    function test_card_width(data) {
        host.column.width = data.parent;
        const card = make(cardComponent, { "closeButton.visible": true });
        card.title.text = data.title;
        card.busyIndicator.visible = data.tag === "long title";
        waitForRendering(card);
        const margins = 2 * DesignTokens.sizeSpacingMedium;
        const extras = (card.closeButton.visible ? card.closeButton.width + DesignTokens.sizeSpacingSmall : 0)
                       + (card.busyIndicator.visible ? card.busyIndicator.width + DesignTokens.sizeSpacingSmall : 0);
        compare(card.width, data.parent, "the card spans its column");
        if (data.expect === "capped") {
            compare(card.contentWidth, Math.ceil(margins + extras + 480));
            compare(card.baseControl.width, card.contentWidth);
        } else if (data.expect === "parent") {
            compare(card.baseControl.width, data.parent);
            verify(card.title.lineCount > 1, "wraps");
        } else {
            compare(card.baseControl.width, Math.max(card.contentWidth, 120));
            if (data.title === "") {
                compare(card.measuredTextWidth, 0);
                compare(card.baseControl.width, 120);
            }
        }
        compare(card.baseControl.x, (card.width - card.baseControl.width) / 2, "centred");
    }

    function test_colour_schemes_data() {
        return [{ tag: "discreet", type: NotificationType.Discreet, color: DesignTokens.colorBackgroundPanelBase, white: false },
                { tag: "info", type: NotificationType.Info, color: DesignTokens.colorFeedbackInfoBase, white: true },
                { tag: "warning", type: NotificationType.Warning, color: DesignTokens.colorFeedbackWarningBase, white: true },
                { tag: "error", type: NotificationType.Error, color: DesignTokens.colorFeedbackDangerBase, white: true }];
    }
    function test_colour_schemes(data) {
        const card = make(cardComponent, { type: data.type });
        card.title.text = "Title";
        tryCompare(card, "opacity", 1);
        const background = named(card, "Snackbar background");
        compare(Qt.colorEqual(background.color, data.color), true);
        compare(Qt.colorEqual(card.title.color, DesignTokens.colorBaseWhite), data.white);
        if (data.white)
            compare(Qt.colorEqual(background.border.color, Qt.darker(data.color, 1.2)), true);
        compare(TestHelper.accessibleName(card.baseControl), "Title", "the title is the card's name");
    }

    function test_a_card_fades_out_and_back_without_being_made_again() {
        const loader = make(loaderComponent);
        compare(loader.active, false);
        compare(loader.visible, false, "takes no room");
        loader.load = true;
        tryCompare(loader.item, "opacity", 1);
        const card = loader.item;
        compare(loader.made, 1);
        loader.load = false;
        compare(card.shouldShow, false, "fading out");
        compare(loader.active, true, "kept while it fades");
        compare(loader.item, card, "still there while it fades");
        loader.load = true;
        tryCompare(card, "opacity", 1);
        compare(loader.item, card, "the same card");
        compare(loader.made, 1);
        loader.load = false;
        tryCompare(loader, "active", false, 2000);
        compare(loader.visible, false);
        compare(loader.item, null);
        loader.load = true;
        tryVerify(() => loader.item !== null);
        compare(loader.made, 2);
    }

    function test_clicks_never_reach_beneath_a_card() {
        let beneath = 0;
        const container = Qt.createQmlObject("import QtQuick; Item { width: 600; height: 100; property alias area: a; MouseArea { id: a; anchors.fill: parent } }",
                                             host.column);
        container.area.clicked.connect(() => ++beneath);
        const card = cardComponent.createObject(container);
        card.title.text = "Not clickable";
        tryCompare(card, "opacity", 1);
        mouseClick(card.baseControl);
        compare(beneath, 0);
    }
}
