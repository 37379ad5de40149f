import QtQuick
import QtTest
import Corvane.Components.Stage
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The header's layout (centring over the stage, a side panel's offset, the
// logo's breakpoint, the dense layout), the notification chips' counts and
// tooltip, and the microphone's activity glow and pulse.
TestCase {
    id: testCase

    height: 300
    name: "StageHeader"
    when: windowShown
    width: 1400

    StageMenusTestApp {
        id: app

        audio: audioStub
    }
    QtObject {
        id: audioStub

        property bool inputEnabled: false
        property bool selfUserTalking: false
        property bool voiceActivityDetected: false
    }
    Component {
        id: layoutComponent

        LayoutHeaderStage {
            defaultSpacing: 16
            denseSpacing: 4
            height: 40
            leftItemVisibilityBreakpoint: 100
            rightContentMinimumWidth: 48

            leftContent: Item {
                implicitWidth: 100
            }

            Item {
                height: 40
                width: 300
            }
        }
    }
    Component {
        id: headerComponent

        HeaderStage {}
    }
    Component {
        id: raisedComponent

        NotificationChipRaisedHands {}
    }
    Component {
        id: waitingComponent

        NotificationChipWaitingRoomUsers {}
    }
    Component {
        id: indicatorComponent

        Item {
            readonly property alias indicator: indicatorItem

            height: 48
            width: 48

            IndicatorMicrophoneActivity {
                id: indicatorItem
            }
        }
    }

    function init() {
        TestHelper.startMessageCapture();
    }

    function cleanup() {
        AppFixtures.setUsers([]);
        App.clientService.connected = false;
        App.fileShareManager.enabled = false;
        App.clientService.loggedIn = false;
        AppFixtures.setCurrentRoom({});
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    function test_layout_table_data() {
        return [
            { tag: "centred in 1280", max: 1280, offset: 0, dense: false, centreX: 490, left: true, leftWidth: 474, rightWidth: 474 },
            { tag: "a 320 panel open: offset -160", max: 1280, offset: -160, dense: false, centreX: 330, left: true,
              leftWidth: 314, rightWidth: 634 },
            { tag: "logo area narrower than the logo", max: 500, offset: 0, dense: false, centreX: 0, left: false,
              leftWidth: 0, rightWidth: 184 },
            { tag: "dense: one slot at the right", max: 500, offset: 0, dense: true, centreX: 0, left: false,
              leftWidth: 0, rightWidth: 48 },
            { tag: "no width", max: 0, offset: 0, dense: false, centreX: 0, left: false, leftWidth: 0, rightWidth: 48 }
        ];
    }

    function test_layout_table(data) {
        const layout = createTemporaryObject(layoutComponent, testCase.parent, { width: data.max, maximumWidth: data.max,
                                                 horizontalOffset: data.offset, denseLayout: data.dense });
        compare(layout.hCenterContentItem.x, data.centreX);
        compare(layout.leftContentHidden, !data.left);
        compare(layout.leftContentItem.width, data.leftWidth);
        compare(layout.rightContentItem.width, data.rightWidth);
        compare(layout.rightContentItem.x, data.centreX + 300 + (data.dense ? 4 : 16));
        compare(layout.state, data.dense ? "left_aligned_to_center_content" : "");
    }

    // The real header: the primary menu stays centred over the stage that a
    // side panel leaves, and the dense layout keeps one slot at the right.
    function test_the_header_over_the_stage() {
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: true });
        AppFixtures.setUsers([{ id: "me", name: "me", self: true, subroomId: "s1", audio: true },
                              { id: "b", name: "b", subroomId: "s1", audio: true }]);
        App.clientService.connected = true;
        const header = createTemporaryObject(headerComponent, testCase.parent, { width: 1280, maximumWidth: 1280 });
        const centre = header.menuStagePrimary;
        const centreOf = () => header.hCenterContentItem.x + header.hCenterContentItem.width / 2;
        verify(Math.abs(centreOf() - 640) <= 1);
        verify(!header.leftContentHidden);
        // The stock logo is drawn at the header's left edge, with its build badge.
        const stock = findChild(header.logo, "Logo stock");
        verify(stock && stock.visible, "the stock logo");
        compare(stock.height, DesignTokens.sizeFontXLarge);
        compare(stock.width, Math.round(DesignTokens.sizeFontXLarge * 4.8));
        compare(header.logo.implicitWidth, stock.width);
        compare(stock.mapToItem(header, 0, 0).x, 0);
        const badge = findChild(header.logo, "Logo badge");
        if (badge && badge.visible)
            verify(badge.mapToItem(header, 0, 0).x >= 0, "the badge lies inside the header");
        header.horizontalOffset = -160;
        verify(Math.abs(centreOf() - 480) <= 1, "centred over the 960 pixels the panel leaves");
        compare(header.height, DesignTokens.sizeHeightButtonXxLarge);
        // Narrow: the logo goes, the dense layout keeps one slot.
        header.horizontalOffset = 0;
        // The logo shows while its area is wider than the logo.
        const logoWidth = header.logo.implicitWidth;
        const centreWidth = header.hCenterContentItem.width;
        header.maximumWidth = centreWidth + 2 * (logoWidth + DesignTokens.sizeSpacingMedium + 1);
        header.width = header.maximumWidth;
        verify(!header.leftContentHidden);
        header.maximumWidth = centreWidth + 2 * (logoWidth + DesignTokens.sizeSpacingMedium - 1);
        header.width = header.maximumWidth;
        verify(header.leftContentHidden);
        header.denseLayout = true;
        compare(header.rightContentItem.width, header.menuStageSecondary.itemSize);
        verify(header.menuStageSecondary.overflowButton.visible);
        compare(header.menuStageSecondary.panelButtons.filter(b => b.visible).length, 0);
        compare(TestHelper.unnamedControls(header), []);
    }

    function test_counts_data() {
        return [
            { tag: "0", count: 0, visible: false, label: "0" },
            { tag: "99", count: 99, visible: true, label: "99" },
            { tag: "100", count: 100, visible: true, label: "99+" },
            { tag: "100 000", count: 100000, visible: true, label: "99+" },
            { tag: "negative", count: -3, visible: false, label: "0" }
        ];
    }

    function test_counts(data) {
        for (const component of [raisedComponent, waitingComponent]) {
            const chip = createTemporaryObject(component, testCase.parent, { count: Math.max(0, data.count) });
            compare(chip.visible, data.visible);
            if (data.visible)
                compare(chip.textItem.text, data.label);
        }
    }

    // The managers' counts, read through the chips.
    function test_waiting_users_and_raised_hands_from_the_room() {
        const users = [{ id: "me", name: "me", self: true, subroomId: "s1", promote: true }];
        for (let i = 0; i < 100; ++i)
            users.push({ id: "w" + i, name: "w" + i, subroomId: "s1", inWaitingRoom: true });
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: true });
        AppFixtures.setUsers(users);
        App.clientService.connected = true;
        const waiting = createTemporaryObject(waitingComponent, testCase.parent);
        tryCompare(waiting, "count", 100);
        verify(waiting.visible);
        compare(waiting.textItem.text, "99+");
        const raised = createTemporaryObject(raisedComponent, testCase.parent);
        compare(raised.count, 0);
        verify(!raised.visible, "0 raised hands hide the chip");
    }

    function test_raised_hands_tooltip_data() {
        return [
            { tag: "3 of 12", hands: 3, users: 12, text: "25%" },
            { tag: "no participants", hands: 3, users: 0, text: "0%" },
            { tag: "more hands than participants", hands: 20, users: 12, text: "100%" },
            { tag: "1 of 3", hands: 1, users: 3, text: "33%" }
        ];
    }

    function test_raised_hands_tooltip(data) {
        const users = [];
        for (let i = 0; i < data.users; ++i)
            users.push({ id: "u" + i, name: "u" + i, subroomId: "s1", self: i === 0, audio: true });
        AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", raiseHands: true });
        AppFixtures.setUsers(users);
        App.clientService.connected = true;
        tryCompare(app.userProxyModel, "size", data.users);
        const chip = createTemporaryObject(raisedComponent, testCase.parent, { count: data.hands });
        compare(chip.percentage + "%", data.text);
        verify(!/NaN|Infinity/.test(chip.percentage + "%"));
    }

    // Each lighting restarts the pulse; going dark stops it at once.
    function test_the_microphone_pulse() {
        App.appState.viewState = AppState.Stage;
        audioStub.selfUserTalking = false;
        const holder = createTemporaryObject(indicatorComponent, testCase.parent);
        const indicator = holder.indicator;
        indicator.active = true;
        tryCompare(indicator, "status", Loader.Ready);
        const pulse = indicator.item.pulse;
        const rect = indicator.item.pulseRectangle;
        verify(!pulse.running);
        audioStub.selfUserTalking = true;
        verify(pulse.running);
        tryVerify(() => rect.opacity < 0.7, 2000);
        // Dark, lit again within the loop: the pulse starts over.
        audioStub.selfUserTalking = false;
        verify(!pulse.running, "stopped at once");
        compare(rect.opacity, 0);
        compare(rect.scale, 0);
        audioStub.selfUserTalking = true;
        verify(pulse.running);
        verify(rect.opacity > 0.9, "restarted from the beginning: " + rect.opacity);
        // Outside the stage the local voice detection lights it.
        App.appState.viewState = AppState.Home;
        verify(!indicator.lit);
        audioStub.voiceActivityDetected = true;
        verify(indicator.lit);
        audioStub.voiceActivityDetected = false;
        audioStub.selfUserTalking = false;
        indicator.enablePulseAnimation = false;
        App.appState.viewState = AppState.Stage;
        audioStub.selfUserTalking = true;
        verify(!pulse.running, "no pulse while disabled");
        audioStub.selfUserTalking = false;
    }
}
