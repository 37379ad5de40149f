import QtQuick
import QtTest
import Corvane.Assets.Icons
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit

// The notification badge, the styled notification chip, the section count
// chip and the busy and progress indicators.
Item {
    id: root

    width: 400
    height: 400

    TestCase {
        id: testCase

        name: "Badges"
        when: windowShown

        // The main window creates Style first; here the test does.
        function initTestCase() {
            verify(Style.appMinimumWidth > 0);
            tryVerify(() => Qt.fontFamilies().indexOf("CorvaneIcons") >= 0, 5000, "the icon font is registered");
        }

        Component { id: badge; NotificationBadge { animated: false } }
        Component { id: sectionChip; SectionCountChip {} }
        Component { id: chip; NotificationChip { count: 3 } }
        Component { id: busy; BusyIndicator {} }
        Component { id: progress; ProgressIndicator {} }

        function labelOf(item) {
            return Array.from(item.children).find(c => c.text !== undefined);
        }

        function test_badge_counts_data() {
            return [
                { tag: "0 to 1", from: 0, to: 1, pulse: false, shown: true },
                { tag: "1 to 2", from: 1, to: 2, pulse: true, shown: true },
                { tag: "5 to 3", from: 5, to: 3, pulse: true, shown: true },
                { tag: "2 to 0", from: 2, to: 0, pulse: false, shown: false },
                { tag: "1 to -4", from: 1, to: -4, pulse: false, shown: false }
            ];
        }

        function test_badge_counts(data) {
            const item = createTemporaryObject(badge, root, { count: data.from, animated: true });
            tryCompare(item, "__pulsing", false, 5000);
            tryCompare(item, "opacity", data.from > 0 ? 1 : 0, 5000);
            item.count = data.to;
            compare(item.__pulsing, data.pulse, "pulse");
            tryCompare(item, "opacity", data.shown ? 1 : 0, 5000);
            tryCompare(item, "scale", data.shown ? 1 : 0.5, 5000);
            compare(item.visible, data.shown);
        }

        function test_badge_hidden_data() {
            return [
                { tag: "0", count: 0 },
                { tag: "negative", count: -3 }
            ];
        }

        function test_badge_hidden(data) {
            const item = createTemporaryObject(badge, root, { count: data.count, displayCount: true });
            verify(!item.visible);
            compare(item.opacity, 0);
            verify(!labelOf(item).visible);
        }

        function test_badge_display_count_data() {
            return [
                { tag: "dot", count: 7, displayCount: false, text: "7", label: false },
                { tag: "7", count: 7, displayCount: true, text: "7", label: true },
                { tag: "99", count: 99, displayCount: true, text: "99", label: true },
                { tag: "150", count: 150, displayCount: true, text: "99+", label: true }
            ];
        }

        function test_badge_display_count(data) {
            const item = createTemporaryObject(badge, root, { count: data.count, displayCount: data.displayCount });
            const label = labelOf(item);
            compare(label.visible, data.label);
            compare(label.text, data.text);
            compare(item.height, DesignTokens.sizeWidthNotificationBadgeMedium);
            compare(item.width, data.displayCount ? Math.max(item.height, label.implicitWidth) : item.height);
            if (data.text === "99+")
                verify(item.width > item.height, "as wide as its text");
            compare(item.color, Qt.color(DesignTokens.colorFeedbackDangerBase));
        }

        function test_section_count_chip_data() {
            return [
                { tag: "0", count: "0", visible: false },
                { tag: "empty", count: "", visible: false },
                { tag: "5", count: "5", visible: true },
                { tag: "12", count: "12", visible: true, wide: true },
                { tag: "not a number", count: "new", visible: true, wide: true }
            ];
        }

        function test_section_count_chip(data) {
            const item = createTemporaryObject(sectionChip, root, { count: data.count });
            compare(item.visible, data.visible);
            compare(labelOf(item).text, data.count);
            compare(item.height, DesignTokens.sizeHeightChipSmall);
            verify(item.width >= item.height);
            if (data.wide)
                verify(item.width > item.height, "wider than high");
        }

        function test_notification_chip_data() {
            return [
                { tag: "base", onPanel: false, style: 0, background: "colorBackgroundChipNotificationDefaultBase",
                  indication: "colorIconPrimary" },
                { tag: "on a panel", onPanel: true, style: 0, background: "colorBackgroundChipNotificationDefaultOnPanel",
                  indication: "colorIconPrimary" },
                { tag: "info", onPanel: false, style: 1, background: "colorBackgroundChipNotificationDefaultBase",
                  indication: "colorIconFeedbackInfo" },
                { tag: "warning", onPanel: false, style: 2, background: "colorBackgroundChipNotificationDefaultBase",
                  indication: "colorFeedbackWarningBase" },
                { tag: "danger", onPanel: false, style: 3, background: "colorBackgroundChipNotificationDefaultBase",
                  indication: "colorIconFeedbackDanger" }
            ];
        }

        function test_notification_chip(data) {
            const item = createTemporaryObject(chip, root, { onPanel: data.onPanel, style: data.style,
                                                                iconSource: Icons.iconPerson });
            compare(item.colorBackground, Qt.color(DesignTokens[data.background]));
            compare(item.colorBorder, Qt.color(DesignTokens.colorBackgroundDividerBase));
            compare(item.colorCutoutBorder, Qt.color(DesignTokens.colorBackgroundBase));
            verify(!item.displayAccentBorder);
            compare(item.height, DesignTokens.sizeIconMedium);
            compare(item.textItem.color, Qt.color(DesignTokens.colorFontPrimary));
            compare(item.textItem.font.pixelSize, DesignTokens.sizeFontSmall);
            compare(item.textItem.text, "3");
            const icon = item.textItem.parent.children[0];
            compare(icon.size, DesignTokens.sizeIconSmall);
            compare(icon.color, Qt.color(DesignTokens[data.indication]));
        }

        function test_indicators() {
            const b = createTemporaryObject(busy, root);
            compare(b.size, DesignTokens.sizeIconXLarge);
            compare(b.color, Qt.color(DesignTokens.colorBackgroundBusyIndicatorBase));
            compare(b.backgroundColor, Qt.color(DesignTokens.colorBackgroundBusyIndicatorBackground));
            compare(b.borderWidth, DesignTokens.sizeBorderBusyIndicator);
            const p = createTemporaryObject(progress, root, { progress: 100 });
            compare(p.size, DesignTokens.sizeIconMedium);
            compare(p.color, Qt.color(DesignTokens.colorBackgroundButtonAccentBase));
            compare(p.completionBackgroundColor, Qt.color(DesignTokens.colorFeedbackSuccessBase));
            compare(p.completionIconSource, Icons.iconCheck);
            verify(p.showingCompletionState);
        }
    }
}
