import QtQuick
import QtTest
import Zentra
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// The panels, fade-outs, dialogs and the tooltip: shadows by elevation, the
// dialog widths at a larger font and in a narrow window, the fade-out that
// gives way to the keyboard, the tooltip at the window's bottom edge and the
// dialog's transitions.
Item {
    id: root

    height: 600
    width: 800

    AppStub {
        id: app

        Item {
            id: stage

            anchors.fill: parent
        }
    }

    Component { id: panelComponent; Panel { height: 60; width: 100 } }
    Component {
        id: dialogComponent

        Dialog {
            title: "Dialog"

            Text { text: "Content" }
        }
    }
    Component {
        id: alertComponent

        DialogAlert {
            readonly property alias primaryButton: primaryButton

            description.text: "Description"
            dialogActions.primary: Button { id: primaryButton; text: "OK" }
            title.text: "Alert"
        }
    }
    Component {
        id: fadeoutScene

        Item {
            readonly property alias button: buttonItem
            readonly property alias fadeout: fadeoutItem
            readonly property alias other: otherButton

            anchors.fill: parent

            Column {
                Button { id: buttonItem; text: "First" }
                Button { id: otherButton; text: "Second" }
            }
            PanelFadeout {
                id: fadeoutItem

                show: true
                y: 200
            }
        }
    }
    Component {
        id: tooltipScene

        Item {
            readonly property alias button: buttonItem
            readonly property alias tooltip: tooltipItem

            anchors.fill: parent

            Tooltip { id: tooltipItem; delayInterval: 0 }
            ButtonRoundClose { id: buttonItem; x: 300; y: parent.height - height - 2 }
        }
    }

    TestCase {
        id: testCase

        name: "Dialogs"
        when: windowShown

        function initTestCase() {
            verify(Style.appMinimumWidth > 0);
        }
        function cleanup() {
            SystemFont.fontScaleFactor = 1;
            app.accessibleTheme = false;
            root.width = 800;
        }

        function test_panel_shadows_data() {
            return [
                { tag: "0", elevation: 0, shadow: "" },
                { tag: "1", elevation: 1, shadow: "XSmall" },
                { tag: "2", elevation: 2, shadow: "Medium" },
                { tag: "3", elevation: 3, shadow: "Large" },
                { tag: "5", elevation: 5, shadow: "XSmall" },
                { tag: "-1", elevation: -1, shadow: "" }
            ];
        }
        function test_panel_shadows(data) {
            const panel = createTemporaryObject(panelComponent, stage, { elevation: data.elevation });
            compare(panel.enableDropShadow, data.shadow !== "");
            compare(panel.dropShadowLoaderItem.active, data.shadow !== "");
            if (data.shadow === "")
                return;
            compare(panel.dropShadowBlur, DesignTokens["sizeShadow" + data.shadow + "Blur"]);
            verify(Qt.colorEqual(panel.dropShadowColor, DesignTokens["colorShadow" + data.shadow]));
            compare(panel.dropShadowVerticalOffset, DesignTokens["sizeShadow" + data.shadow + "VOffset"]);
            // The accessible theme has no shadows: nothing is made.
            app.accessibleTheme = true;
            verify(!panel.dropShadowLoaderItem.active);
        }

        function test_dialog_width_at_font_scale() {
            root.width = 1000;
            SystemFont.fontScaleFactor = 1.5;
            const dialog = createTemporaryObject(dialogComponent, stage);
            dialog.popup.open();
            tryVerify(() => dialog.isOpen, 5000);
            compare(dialog.popup.width, Math.round(1.5 * DesignTokens.sizeWidthDialogMedium));
            verify(!dialog.squeezedHorizontally);
            dialog.popup.close();
            tryVerify(() => !dialog.popup.visible, 5000);
        }

        // Narrower than its width: the smaller margin and centred primary actions.
        function test_alert_in_a_narrow_window() {
            const alert = createTemporaryObject(alertComponent, stage);
            alert.popup.open();
            tryVerify(() => alert.isOpen, 5000);
            compare(alert.contentMargin, DesignTokens.sizeSpacingMedium);
            verify(!alert.dialogActions.horizontalCenterPrimaryRow);
            root.width = DesignTokens.sizeWidthDialogSmall - 10;
            tryVerify(() => alert.squeezedHorizontally);
            compare(alert.contentMargin, DesignTokens.sizeSpacingSmall);
            verify(alert.dialogActions.horizontalCenterPrimaryRow);
            const row = alert.dialogActions.primaryRow;
            tryVerify(() => Math.abs(row.x + row.width / 2 - alert.dialogActions.width / 2) <= 1, 2000, "centred");
            compare(alert.title.leftPadding, DesignTokens.sizeSpacingSmall);
            alert.popup.close();
            tryVerify(() => !alert.popup.visible, 5000);
        }

        function test_fadeout_and_keyboard() {
            const scene = createTemporaryObject(fadeoutScene, stage);
            mouseClick(scene.button);
            tryCompare(scene.fadeout, "opacity", 1);
            // Its colour at the edge, nothing where the gradient ends.
            scene.fadeout.fadeoutColor = "red";
            waitForRendering(scene.fadeout);
            const middle = scene.fadeout.width / 2;
            const redAt = (image, y) => {
                const pixel = image.pixel(middle, y);
                return pixel.r > 0.9 && pixel.g < 0.2;
            };
            let image = grabImage(scene.fadeout);
            verify(redAt(image, 1), "the edge: " + image.pixel(middle, 1));
            verify(Qt.colorEqual(image.pixel(middle, scene.fadeout.height - 2), "white"), "the far end");
            scene.fadeout.invert = true;
            waitForRendering(scene.fadeout);
            image = grabImage(scene.fadeout);
            verify(image.pixel(middle, 1).g > 0.9, "inverted, the top is clear: " + image.pixel(middle, 1));
            verify(redAt(image, scene.fadeout.height - 2), "inverted, the bottom edge");
            keyClick(Qt.Key_Tab);
            tryVerify(() => FocusTool.isKeyboardLastFocusReason);
            compare(scene.fadeout.opacity, 0);
            verify(!scene.fadeout.visible);
            mouseClick(scene.button);
            compare(scene.fadeout.opacity, 1);
            scene.fadeout.show = false;
            compare(scene.fadeout.opacity, 0);
        }

        function test_tooltip_above_at_the_bottom() {
            const scene = createTemporaryObject(tooltipScene, stage);
            App.registerTooltipInstance(scene.tooltip);
            mouseMove(scene.button, scene.button.width / 2, scene.button.height / 2);
            tryVerify(() => scene.tooltip.visible && scene.tooltip.opacity === 1, 5000);
            compare(scene.tooltip.text, "Close");
            verify(scene.tooltip.y < 0, "above the button: " + scene.tooltip.y);
            compare(scene.tooltip.y, -DesignTokens.sizeSpacingXSmall - scene.tooltip.height);
            const oneLine = scene.tooltip.height;
            compare(oneLine, Math.max(DesignTokens.sizeHeightTooltipMedium, scene.tooltip.implicitContentHeight
                                      + 2 * DesignTokens.sizeSpacingXxSmall));
            scene.button.y = 10;
            mouseMove(root, 1, 1);
            tryVerify(() => !scene.tooltip.visible, 5000);
            mouseMove(scene.button, scene.button.width / 2, scene.button.height / 2);
            tryVerify(() => scene.tooltip.visible, 5000);
            compare(scene.tooltip.y, scene.button.height + DesignTokens.sizeSpacingXSmall, "below where it fits");
            // A long text wraps at the maximum width and grows the tooltip.
            scene.button.text = "A tooltip text long enough to need more than one line at the widest a tooltip may be";
            tryVerify(() => scene.tooltip.height > oneLine, 5000);
            compare(scene.tooltip.width, 320 + 2 * DesignTokens.sizeSpacingSmall);
            App.registerTooltipInstance(null);
        }

        // In over the normal duration from 97 %; out over the fast one.
        function test_dialog_transitions() {
            const dialog = createTemporaryObject(dialogComponent, stage);
            const enter = dialog.popup.enter;
            compare(enter.__scaleAnimation.from, 0.97);
            compare(enter.__scaleAnimation.duration, DesignTokens.timeDurationNormal);
            compare(enter.__opacityAnimation.duration, DesignTokens.timeDurationNormal);
            compare(dialog.popup.exit.__opacityAnimation.duration, DesignTokens.timeDurationFast);
            const scales = [];
            dialog.popup.scaleChanged.connect(() => scales.push(dialog.popup.scale));
            dialog.popup.open();
            tryVerify(() => dialog.isOpen && dialog.popup.scale === 1 && dialog.popup.opacity === 1, 5000);
            verify(scales.length > 0 && scales[0] >= 0.97 && scales[0] < 1, "grows from 97 %: " + scales.join(", "));
            dialog.popup.close();
            tryVerify(() => !dialog.popup.visible, 5000);
        }

        function test_dialog_look() {
            const dialog = createTemporaryObject(dialogComponent, stage);
            verify(Qt.colorEqual(dialog.colorOverlay, DesignTokens.colorBackgroundModalOverlayBase));
            compare(dialog.leftRightMargin, DesignTokens.sizeSpacingSmall);
            compare(dialog.panel.radius, DesignTokens.sizeRadiusLarge);
            compare(dialog.panel.dropShadowBlur, DesignTokens.sizeShadowLargeBlur);
            const alert = createTemporaryObject(alertComponent, stage);
            compare(alert.preferredWidth, DesignTokens.sizeWidthDialogSmall);
            compare(alert.title.weight, DesignTokens.weightFontBold);
            compare(alert.title.topPadding, 0, "no icon");
            alert.icon.name = "x";
            compare(alert.title.topPadding, DesignTokens.sizeSpacingSmall);
        }
    }
}
