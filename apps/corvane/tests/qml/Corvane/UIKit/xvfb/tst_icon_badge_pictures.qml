import QtQuick
import QtTest
import Zentra
import Corvane.Assets.Icons
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest

// Pictures of icons (our own glyphs among Material ones), emoji pictures, the
// logo, the tinted illustrations and the badges and chips, in the light, dark
// and accessible themes, to screenshots/tst_icon_badge_pictures/ of the build
// tree. Each picture is probed: glyphs and badges draw in their token colours.
Item {
    id: root

    readonly property var iconNames: [
        "iconCorvaneIcon", "iconCorvaneUpdateIcon", "iconZentra", "iconFuzzMonkey", "iconMiniWindowFilled",
        "iconMiniWindowFilledExit", "iconMiniWindowFilledVariant", "iconMediaShare", "iconMediaShareSmall",
        "iconMediaShareStrikeout", "iconSpeakerView", "iconSpeakerViewOutline", "iconSpeakerViewVariant",
        "iconWaitingRoom", "iconWaitingRoomOff", "iconSignalWifi1Bar", "iconSignalWifi2Bar", "iconSignalWifi3Bar",
        "iconSignalWifi4Bar", "iconSignalCellular2Bar", "iconFace2", "iconFace", "iconHexagonOutline",
        "iconVideocamOutline", "iconVideocamVip", "iconSecondVideocam", "iconPaperclipOblique",
        "iconUnfoldMoreDouble", "iconMicOff", "iconMic", "iconSettings", "iconThumbUp", "iconThumbUpOffAlt",
        "iconScreenShare", "iconVideocam", "iconRadioButtonChecked", "iconStop", "iconSensors", "iconCheck",
        "iconClose"
    ]
    readonly property var themes: [
        { name: "light", dark: false, accessible: false },
        { name: "dark", dark: true, accessible: false },
        { name: "accessible", dark: false, accessible: true }
    ]

    Window {
        id: window

        color: DesignTokens.colorBackgroundPanelBase
        height: 420
        visible: true
        width: 600

        AppStub {
            id: app

            Column {
                id: page

                padding: DesignTokens.sizeSpacingSmall
                spacing: DesignTokens.sizeSpacingSmall

                Grid {
                    id: iconGrid

                    columns: 14
                    spacing: 14

                    Repeater {
                        model: root.iconNames

                        Icon {
                            required property string modelData

                            name: Icons[modelData]
                        }
                    }
                }

                Divider {
                    width: page.width
                }

                Row {
                    spacing: DesignTokens.sizeSpacingSmall

                    Repeater {
                        model: ["assetLike", "assetLove", "assetJoy", "assetApplause", "assetRaiseHand",
                                "assetConfetti", "assetTrophy", "assetStarGlowing", "assetChristmasTree"]

                        EmojiIcon {
                            required property string modelData

                            emojiIcon: EmojiIcons[modelData]
                            size: 32
                        }
                    }
                }

                Row {
                    spacing: DesignTokens.sizeSpacingMedium

                    LogoStock {
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    SVG {
                        color: DesignTokens.colorIconHint
                        colorize: true
                        height: 60
                        source: "qrc:/qt/qml/Corvane/Assets/Decoration/dc_update_available.svg"
                        width: 62
                    }
                    SVG {
                        color: DesignTokens.colorIconHint
                        colorize: true
                        height: 60
                        source: "qrc:/qt/qml/Corvane/Assets/Decoration/EmptyState/dc_search_empty.svg"
                        width: 60
                    }
                    SVG {
                        color: DesignTokens.colorIconFeedbackInfo
                        colorize: true
                        height: 42
                        source: "qrc:/qt/qml/Corvane/Assets/Feedback/fb_success.svg"
                        width: 42
                    }
                }

                Row {
                    spacing: DesignTokens.sizeSpacingMedium

                    NotificationBadge {
                        id: dotBadge

                        animated: false
                        anchors.verticalCenter: parent.verticalCenter
                        count: 3
                    }
                    NotificationBadge {
                        animated: false
                        anchors.verticalCenter: parent.verticalCenter
                        count: 7
                        displayCount: true
                    }
                    NotificationBadge {
                        animated: false
                        anchors.verticalCenter: parent.verticalCenter
                        count: 150
                        displayCount: true
                    }
                    SectionCountChip {
                        anchors.verticalCenter: parent.verticalCenter
                        count: "12"
                    }
                    SectionCountChip {
                        anchors.verticalCenter: parent.verticalCenter
                        count: "new"
                    }
                    NotificationChip {
                        anchors.verticalCenter: parent.verticalCenter
                        count: 4
                        iconSource: Icons.iconPanTool
                    }
                    NotificationChip {
                        anchors.verticalCenter: parent.verticalCenter
                        count: 120
                        iconSource: Icons.iconPerson
                        onPanel: true
                        style: 3
                    }
                    NotificationChip {
                        anchors.verticalCenter: parent.verticalCenter
                        count: 2
                        emojiIcon: EmojiIcons.raiseHand
                        style: 2
                    }
                }

                Row {
                    spacing: DesignTokens.sizeSpacingMedium

                    ProgressIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        progress: 60
                        showCompletionState: false
                    }
                    ProgressIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        progress: 100
                    }
                    BusyIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    DividerVertical {
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Rectangle {
                        color: DesignTokens.colorBrandBase
                        height: 40
                        width: 64

                        RadiusOverlay {
                            anchors.fill: parent
                            color: window.color
                        }
                    }
                }
            }
        }
    }

    TestCase {
        name: "IconBadgePictures"
        when: windowShown

        function initTestCase() {
            SystemFont.fontFamilyOverride = "Roboto";
            verify(Style.appMinimumWidth > 0, "the style singleton registers the icon font");
            tryVerify(() => Qt.fontFamilies().indexOf("CorvaneIcons") >= 0, 5000);
        }
        function cleanup() {
            app.darkTheme = false;
            app.accessibleTheme = false;
        }

        // How many pixels of a row of the picture are nearer to the colour than to the background.
        function countColour(image, y, x0, x1, colour) {
            const c = Qt.color(colour), b = Qt.color(window.color);
            const distance = (p, q) => Math.abs(p.r - q.r) + Math.abs(p.g - q.g) + Math.abs(p.b - q.b);
            let n = 0;
            for (let x = x0; x < x1; ++x) {
                const p = Qt.color(image.pixel(x, y));
                n += distance(p, c) < distance(p, b);
            }
            return n;
        }

        function test_pictures() {
            const folder = TestHelper.screenshotFolder("tst_icon_badge_pictures");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            for (const theme of root.themes) {
                app.darkTheme = theme.dark;
                app.accessibleTheme = theme.accessible;
                waitForRendering(window.contentItem);
                const path = folder + "/icons_badges_" + theme.name + ".png";
                verify(TestHelper.grabWindow(window, path), path);
                const image = grabImage(window.contentItem);
                // Every glyph of the first row draws in the icon colour.
                for (let i = 0; i < 14; ++i) {
                    const icon = iconGrid.children[i];
                    const origin = icon.mapToItem(null, 0, 0);
                    let drawn = 0;
                    for (const row of [0.3, 0.5, 0.7])
                        drawn += countColour(image, Math.round(origin.y + icon.height * row), Math.round(origin.x),
                                             Math.round(origin.x + icon.width), DesignTokens.colorIconPrimary);
                    verify(drawn > 0, root.iconNames[i] + " draws in " + theme.name);
                }
                // The dot badge in the danger colour.
                const centre = dotBadge.mapToItem(null, dotBadge.width / 2, dotBadge.height / 2);
                const dot = Qt.color(image.pixel(Math.round(centre.x), Math.round(centre.y)));
                const danger = Qt.color(DesignTokens.colorFeedbackDangerBase);
                verify(Math.abs(dot.r - danger.r) < 0.05 && Math.abs(dot.g - danger.g) < 0.05, theme.name);
            }
        }

        function test_accessible_names() {
            compare(TestHelper.unnamedControls(page), []);
        }
    }
}
