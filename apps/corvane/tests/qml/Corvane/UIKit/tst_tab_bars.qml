import QtQuick
import QtTest
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// The three tab bars: shares of the folder tabs, the classic bar's underline,
// the segmented control's checked item in every theme, and bars without a
// visible tab.
Item {
    width: 700
    height: 400

    Zentra.ZentraWindow {
        id: window

        height: 400
        visible: true
        width: 700

        Item {
            id: scene

            width: 600
            height: 400
        }

        TestCase {
            id: testCase

            name: "TabBars"
            when: windowShown

            function cleanup() {
                DesignTokens.darkTheme = false;
                DesignTokens.accessibleTheme = false;
            }

            function compareColour(actual, expected) {
                verify(Qt.colorEqual(actual, expected), actual + " is not " + expected);
            }

            Component {
                id: folderTabs

                TabBarTabs {
                    id: tabsBar

                    property int count: 3

                    Repeater {
                        model: tabsBar.count

                        TabBarTabsItem {
                            checked: index === 0
                            text: "Tab " + index
                        }
                    }
                }
            }

            function tabsOf(bar) {
                return Array.from(bar.row.children).filter(child => child instanceof TabBarTabsItem);
            }

            function test_folderTabShares() {
                const bar = createTemporaryObject(folderTabs, scene);
                compare(bar.width, 600);
                compare(bar.height, DesignTokens.sizeHeightButtonXxLarge);
                compare(bar.spacing, 0);
                const tabs = tabsOf(bar);
                compare(tabs.length, 3);
                for (const tab of tabs) {
                    compare(tab.parentTabBar, bar);
                    compare(tab.width, 200);
                }
                // Hiding one widens the other two to half each.
                tabs[1].visible = false;
                compare(tabs[0].width, 300);
                compare(tabs[2].width, 300);
                tryCompare(tabs[2], "x", 300, 5000);
                // Too many for the width: each keeps the minimum, the bar clips.
                bar.count = 10;
                const many = tabsOf(bar);
                compare(many.length, 10);
                for (const tab of many)
                    compare(tab.width, DesignTokens.sizeWidthButtonMinWidthSmall);
                tryVerify(() => bar.row.width > bar.width, 5000);
                verify(bar.clip);
            }

            function test_folderTabTokens() {
                const bar = createTemporaryObject(folderTabs, scene);
                compareColour(bar.background.color, DesignTokens.colorBackgroundTabmenuFlapBase);
                compare(bar.background.radius, DesignTokens.sizeRadiusPanelBase);
                compare(bar.background.height, bar.height + DesignTokens.sizeRadiusPanelBase);
                const tab = tabsOf(bar)[0];
                verify(tab.checked);
                compare(tab.height, DesignTokens.sizeHeightButtonXxLarge);
                compare(tab.radius, DesignTokens.sizeRadiusLarge);
                compare(tab.backgroundRectangle.height, tab.height + DesignTokens.sizeRadiusLarge);
                compareColour(tab.backgroundRectangle.color, DesignTokens.colorBackgroundPanelBase);
                compare(tab.state, "checked_up");
                compareColour(tab.colorContentChecked, DesignTokens.colorFontPrimary);
                compare(tab.weightFont, DesignTokens.weightFontMedium);
                compare(tab.enableFocusScaleAnimation, false);
                const other = tabsOf(bar)[1];
                verify(other.flat);
                compare(other.weightFont, DesignTokens.weightFontNormal);
            }

            Component {
                id: classicBar

                TabBarClassic {
                    readonly property alias first: first
                    readonly property alias second: second

                    TabBarClassicItem {
                        id: first

                        selected: true
                        text: "Short"
                    }
                    TabBarClassicItem {
                        id: second

                        text: "A much longer tab"
                    }
                }
            }

            function test_classicUnderline() {
                const bar = createTemporaryObject(classicBar, scene);
                compare(bar.width, 600);
                compare(bar.spacing, DesignTokens.sizeSpacingXSmall);
                compare(bar.height, DesignTokens.sizeHeightListItemXxSmall);
                compare(bar.underline.height, 2);
                compareColour(bar.underline.color, DesignTokens.colorFeedbackInfoBase);
                // Without a selected tab: no underline.
                compare(bar.underline.width, 0);
                compare(bar.underline.x, 0);
                bar.selectedButton = bar.first;
                compare(bar.underline.width, bar.first.width);
                tryCompare(bar.underline, "x", bar.first.x, 5000);
                verify(bar.second.width > bar.first.width);
                bar.selectedButton = bar.second;
                compare(bar.underline.width, bar.second.width);
                // Moved with an animation, to the second tab.
                verify(bar.underline.x < bar.second.x);
                tryCompare(bar.underline, "x", bar.second.x, 5000);
                compare(bar.underline.y + bar.underline.height, bar.first.height);
                compare(bar.first.weightFont, DesignTokens.weightFontMedium);
                compare(bar.second.weightFont, DesignTokens.weightFontNormal);
                compare(bar.first.radius, 0);
                compare(bar.first.preferredWidth, 0);
                compare(bar.first.leftPadding, DesignTokens.sizeSpacingXSmall);
                compareColour(bar.first.backgroundRectangle.color, DesignTokens.colorBaseTransparent);
            }

            Component {
                id: segmented

                TabBarButton {
                    readonly property alias checkedItem: checkedItem
                    readonly property alias plainItem: plainItem

                    TabBarButtonItem {
                        id: checkedItem

                        checked: true
                        text: "Grid"
                    }
                    TabBarButtonItem {
                        id: plainItem

                        text: "List"
                    }
                }
            }

            function test_segmentedCheckedItem_data() {
                return [
                    { tag: "light", dark: false, accessible: false, shadow: true },
                    { tag: "dark", dark: true, accessible: false, shadow: true },
                    { tag: "accessible", dark: false, accessible: true, shadow: false }
                ];
            }

            function test_segmentedCheckedItem(data) {
                DesignTokens.darkTheme = data.dark;
                DesignTokens.accessibleTheme = data.accessible;
                const bar = createTemporaryObject(segmented, scene);
                compare(bar.height, DesignTokens.sizeHeightButtonLarge + 2 * DesignTokens.sizeSpacingXxxSmall);
                compareColour(bar.background.color, DesignTokens.colorBackgroundTabmenuButtonBase);
                compare(bar.background.radius, DesignTokens.sizeRadiusMedium);
                const item = bar.checkedItem;
                compare(item.height, DesignTokens.sizeHeightButtonLarge);
                compare(item.y, DesignTokens.sizeSpacingXxxSmall);
                compare(item.x, DesignTokens.sizeSpacingXxxSmall);
                compare(bar.plainItem.x, item.x + item.width + DesignTokens.sizeSpacingXxxSmall);
                compare(item.radius, DesignTokens.sizeRadiusMedium);
                tryVerify(() => Qt.colorEqual(item.backgroundRectangle.color, "white"), 5000);
                compare(item.state, "checked_up");
                compareColour(item.colorContentChecked, DesignTokens.colorBaseDeepSpaceAlpha900);
                compare(item.weightFont, DesignTokens.weightFontMedium);
                verify(bar.plainItem.flat);
                // The shadow lies under a checked item only, and not at all
                // in the accessible set.
                const shadowOf = button => Array.from(button.children).find(child => child.objectName === "checkedShadow");
                compare(shadowOf(item).active, data.shadow);
                compare(shadowOf(bar.plainItem).active, false);
                if (data.shadow)
                    compare(shadowOf(item).item.blur, DesignTokens.sizeShadowXSmallBlur);
            }

            function test_noVisibleTabTakesNoWidth() {
                const tabs = createTemporaryObject(folderTabs, scene, { "count": 0 });
                compare(tabs.width, 0);
                const classic = createTemporaryObject(classicBar, scene);
                classic.first.visible = false;
                classic.second.visible = false;
                compare(classic.width, 0);
                const buttons = createTemporaryObject(segmented, scene);
                buttons.checkedItem.visible = false;
                buttons.plainItem.visible = false;
                compare(buttons.width, 0);
                buttons.plainItem.visible = true;
                verify(buttons.width > 0);
            }
        }
    }
}
