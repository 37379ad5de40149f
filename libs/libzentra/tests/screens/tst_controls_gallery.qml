import QtQuick
import QtQuick.Controls as QQC
import QtTest
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import ZentraTest

// The controls of this module as they are drawn, with colours set by the test
// as a styled variant would: buttons flat, checked, disabled and busy; the
// three check-box states; radio buttons; switches on and off; the focus ring
// after Tab.
Item {
    id: root

    component GalleryButton: Button {
        colorBackground: ControlStateColor {
            flat: "transparent"
            hover: "#3b82f6"
            pressed: "#1d4ed8"
            up: "#2563eb"
        }
        colorBackgroundChecked: ControlStateColor {
            hover: "#15803d"
            pressed: "#166534"
            up: "#16a34a"
        }
        colorBackgroundDisabled: "#cbd5e1"
        colorBorderFlat: "#2563eb"
        colorContent: "#ffffff"
        colorContentChecked: "#ffffff"
        colorContentDisabled: "#64748b"
        colorContentFlat: "#2563eb"
        enableTooltipSupport: false
        implicitHeight: 40
        preferredWidth: 110
        radius: 8
        widthBorderFlat: 1
    }

    component GalleryCheckBox: CheckBox {
        colorIndicatorChecked: "#2563eb"
        colorIndicatorDisabled: "#94a3b8"
        colorText: "#0f172a"
        colorUnchecked: "#475569"
        sizeIcon: 22
        sourceIndicatorChecked: "\uf101"
        sourceIndicatorPartiallyChecked: "\uf102"
        sourceIndicatorUnchecked: "\uf103"
        tristate: true
    }

    component GalleryRadio: RadioButton {
        colorIndicatorChecked: "#2563eb"
        colorText: "#0f172a"
        colorUnchecked: "#475569"
        sizeIcon: 22
        sourceIndicatorChecked: "\uf104"
        sourceIndicatorUnchecked: "\uf105"
    }

    component GallerySwitch: Switch {
        backgroundRadius: 12
        colorBackground: "#cbd5e1"
        colorBackgroundChecked: "#2563eb"
        colorHandle: "#ffffff"
        colorHandleChecked: "#ffffff"
        colorText: "#0f172a"
        handleHeight: 18
        handleRadius: 9
        indicatorHeight: 24
    }

    ZentraWindow {
        id: window

        color: "#f1f5f9"
        width: 660
        height: 230
        visible: true

        Column {
            id: gallery

            padding: 20
            spacing: 18

            Row {
                spacing: 12

                GalleryButton {
                    id: firstButton

                    text: "Save"
                }
                GalleryButton {
                    flat: true
                    text: "Flat"
                }
                GalleryButton {
                    remoteChecked: true
                    text: "Checked"
                }
                GalleryButton {
                    enabled: false
                    text: "Disabled"
                }
                GalleryButton {
                    busy: true
                    text: "Busy"
                }
            }

            Row {
                spacing: 24

                GalleryCheckBox {
                    text: "Unchecked"
                }
                GalleryCheckBox {
                    id: partial

                    checkState: Qt.PartiallyChecked
                    text: "Partly"
                }
                GalleryCheckBox {
                    remoteChecked: true
                    text: "Checked"
                }
            }

            Row {
                spacing: 24

                GalleryRadio {
                    remoteChecked: true
                    text: "Camera"
                }
                GalleryRadio {
                    text: "Screen"
                }
            }

            Row {
                spacing: 24

                GallerySwitch {
                    remoteChecked: true
                    text: "On"
                }
                GallerySwitch {
                    text: "Off"
                }
            }
        }
    }

    TestCase {
        name: "ControlsGallery"
        when: windowShown

        readonly property string folder: TestHelper.screenshotFolder("tst_controls_gallery")

        function test_gallery() {
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            verify(TestHelper.activateWindow(window));
            compare(partial.checkState, Qt.PartiallyChecked);
            // Tab onto the first button: the focus ring.
            window.contentItem.forceActiveFocus(Qt.MouseFocusReason);
            TestHelper.sendKey(window, Qt.Key_Tab, 0, true, false);
            TestHelper.sendKey(window, Qt.Key_Tab, 0, false, false);
            tryVerify(() => firstButton.activeFocus);
            verify(firstButton.visualFocusIndicator.visible);
            // The focus scale has settled (no animation is set).
            compare(firstButton.feebackScale, 1.03);
            waitForRendering(window.contentItem);
            wait(100);
            const image = grabImage(window.contentItem);
            image.save(folder + "/gallery.png");

            // The first button in blue (its hover colour: keyboard focus counts as hover).
            const first = firstButton.mapToItem(window.contentItem, 6, firstButton.height - 4);
            const pixel = image.pixel(first.x, first.y);
            verify(pixel.b > 0.8 && pixel.r < 0.45, String(pixel));
        }
    }
}
