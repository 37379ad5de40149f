import QtQuick
import QtQuick.Templates as T
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// The inputs and indicators as they are drawn, with colours set by the test as
// a styled variant would: text fields idle, hovered, focused, in error with a
// message and disabled; a multi-line field; a select field; the slider in both
// modes and the slider row; an open accordion; a scroll bar; progress at 25 %,
// full, and completed. In the strips on the right and at the bottom: a dialog
// attached below its button, an open select menu below another, and a tooltip
// below an icon button.
Item {
    id: root

    component GalleryField: TextField {
        colorBorder: ControlStateColor {
            focused: "#2563eb"
            hover: "#64748b"
            up: "#cbd5e1"
        }
        colorBorderDisabled: "#e2e8f0"
        colorError: "#dc2626"
        colorIcon: "#475569"
        colorIconDisabled: "#cbd5e1"
        colorIconFocused: "#2563eb"
        colorInputText: "#0f172a"
        colorInputTextDisabled: "#94a3b8"
        colorPlaceholder: "#94a3b8"
        colorPlaceholderDisabled: "#cbd5e1"
        colorSupplementaryText: "#64748b"
        colorSupplementaryTextDisabled: "#94a3b8"
        errorIcon.source: "\uf107"
        leadingIcon.source: "\uf106"
        leadingIcon.size: 16
        spacing: 12
        supplementaryTextMargin: 4
        targetHeight: 40
        widthBorderFocused: 2
        width: 260
    }

    component GalleryRow: ListItemTwoLine {
        colorBackground: ControlStateColor {
            highlight: "#dbeafe"
            hover: "#f1f5f9"
            up: "white"
        }
        highlightWhenChecked: true
        leftPadding: 12
        interactive: true
        primaryText.color: "#0f172a"
    }

    ZentraWindow {
        id: window

        color: "#f8fafc"
        width: 860
        height: 600
        visible: true

        Column {
            id: fields

            padding: 20
            spacing: 12

            GalleryField {
                placeholder.text: "Idle"
            }
            GalleryField {
                id: hoveredField

                placeholder.text: "Hovered"
            }
            GalleryField {
                id: focusedField

                text: "Focused"
            }
            GalleryField {
                displayError: true
                error.text: "This name is taken"
                text: "Error"
            }
            GalleryField {
                enabled: false
                help.text: "Help text"
                text: "Disabled"
            }
            TextFieldMultiline {
                colorBorder: ControlStateColor {
                    up: "#cbd5e1"
                }
                colorInputText: "#0f172a"
                colorPlaceholder: "#94a3b8"
                input.text: "A message over\ntwo lines"
                spacing: 12
                targetHeight: 64
                width: 260
            }
            Select {
                colorBorder: ControlStateColor {
                    up: "#cbd5e1"
                }
                colorDropDownIcon: "#475569"
                colorSecondaryText: "#64748b"
                colorText: "#0f172a"
                description: "Camera"
                dropDownIcon.source: "\uf107"
                dropDownIcon.size: 12
                primaryText.text: "Front camera"
                secondaryText.text: "1280 × 720"
                spacing: 12
                targetHeight: 48
                width: 260
            }
        }

        Column {
            id: others

            padding: 20
            spacing: 16
            width: 320
            x: 300

            Slider {
                colorHandle: "#2563eb"
                colorTrack: "#cbd5e1"
                to: 100
                value: 60
                width: 280
            }
            Slider {
                colorHandle: "#2563eb"
                colorHandleDisabled: "#94a3b8"
                colorTrack: "#cbd5e1"
                colorTrackInputLevelRight: "#86efac"
                colorTrackLeft: "#16a34a"
                inputLevelMode: true
                inputLevelValue: 0.7
                to: 100
                value: 40
                width: 280
            }
            Slider {
                colorHandle: "#2563eb"
                colorHandleDisabled: "#94a3b8"
                colorTrack: "#cbd5e1"
                inputLevelMode: true
                to: 100
                value: 0
                width: 280
            }
            ListItemSlider {
                colorBackground: ControlStateColor {
                    up: "transparent"
                }
                contentLeftMargin: 12
                contentRightMargin: 12
                input.color: "#0f172a"
                primaryText.color: "#0f172a"
                slider.colorHandle: "#2563eb"
                slider.colorTrack: "#cbd5e1"
                stepSize: 0.5
                suffix.color: "#64748b"
                suffix.text: " dB"
                text: "Gain"
                to: 10
                value: 6.5
                width: 280
            }
            ListItemAccordion {
                id: accordion

                backgroundColorExpanded: "#eff6ff"
                titleListItem.colorBackground: ControlStateColor {
                    up: "transparent"
                }
                description: "Microphone and speakers"
                icon.source: "\uf106"
                iconColor: "#475569"
                iconColorExpanded: "#2563eb"
                iconIndicator.source: "\uf107"
                iconIndicator.size: 12
                iconIndicatorColor: "#475569"
                primaryTextColor: "#0f172a"
                primaryTextColorExpanded: "#2563eb"
                secondaryTextColor: "#64748b"
                text: "Audio"
                width: 280

                Text {
                    color: "#334155"
                    leftPadding: 40
                    text: "Input: Built-in microphone"
                }
                Text {
                    bottomPadding: 8
                    color: "#334155"
                    leftPadding: 40
                    text: "Output: Headphones"
                }
            }
            Row {
                spacing: 16

                ProgressIndicator {
                    borderWidth: 4
                    color: "#2563eb"
                    progress: 25
                }
                ProgressIndicator {
                    borderWidth: 4
                    color: "#2563eb"
                    progress: 100
                }
                ProgressIndicator {
                    completionIconSource: "\uf101"
                    progress: 100
                    showCompletionState: true
                }
                Flickable {
                    contentHeight: 300
                    width: 60
                    height: 48

                    T.ScrollBar.vertical: ScrollBar {
                        colorPressed: "#334155"
                        colorUp: "#64748b"
                        policy: T.ScrollBar.AlwaysOn
                    }

                    Rectangle {
                        color: "#e2e8f0"
                        width: 50
                        height: 300
                    }
                }
            }
        }

        Tooltip {
            id: tooltip

            colorBackground: "#1e293b"
            colorBorder: "#0f172a"
            colorFont: "white"
            delayInterval: 1
            leftPadding: 8
            radius: 4
            rightPadding: 8
            sizeFont: 13
            verticalMargin: 4
            widthBorder: 1
            bottomPadding: 4
            topPadding: 4
        }

        Button {
            id: shareButton

            colorBackground: ControlStateColor {
                up: "#2563eb"
            }
            colorContent: "white"
            height: 32
            radius: 4
            text: "Share"
            width: 80
            x: 640
            y: 20
        }

        Dialog {
            id: attachedDialog

            autoFocusPanelWhenOpened: false
            behavior.attached.target: shareButton
            behavior.attached.verticalMargin: shareButton.height + 6
            behavior.preferredStyleDesktop: DialogBehavior.Attached
            panel.borderColor: "#cbd5e1"
            panel.borderWidth: 1
            panel.bottomPadding: 8
            panel.radius: 6
            panel.topPadding: 10
            popup.modal: false
            preferredWidth: 200
            title: "Share screen"

            Text {
                color: "#0f172a"
                leftPadding: 12
                rightPadding: 12
                text: "Share your whole screen with everyone in the room?"
                width: parent ? parent.width : 0
                wrapMode: Text.Wrap
            }
            DialogActions {
                topPadding: 10

                primary: Row {
                    rightPadding: 12
                    spacing: 8

                    Button {
                        colorBackground: ControlStateColor {
                            up: "#e2e8f0"
                        }
                        colorContent: "#0f172a"
                        height: 28
                        radius: 4
                        text: "Cancel"
                        width: 64
                    }
                    Button {
                        colorBackground: ControlStateColor {
                            up: "#2563eb"
                        }
                        colorContent: "white"
                        height: 28
                        radius: 4
                        text: "Share"
                        width: 64
                    }
                }
            }
        }

        Button {
            id: cameraButton

            colorBackground: ControlStateColor {
                up: "#e2e8f0"
            }
            colorContent: "#0f172a"
            height: 32
            radius: 4
            text: "Camera"
            width: 96
            x: 640
            y: 200
        }

        SelectMenu {
            id: selectMenu

            behavior.attached.target: cameraButton
            behavior.attached.verticalMargin: cameraButton.height + 6
            behavior.preferredStyleDesktop: DialogBehavior.Attached
            delegate: GalleryRow {
                checked: modelData.checked
                text: modelData.name
            }
            model: [
                {
                    "name": "Front camera",
                    "checked": false
                },
                {
                    "name": "Document camera",
                    "checked": true
                },
                {
                    "name": "Virtual camera",
                    "checked": false
                }
            ]
            panel.borderColor: "#cbd5e1"
            panel.borderWidth: 1
            panel.radius: 6
            popup.modal: false
            preferredWidth: 200
            title: "Camera"
        }

        Button {
            id: muteButton

            colorBackground: ControlStateColor {
                up: "#e2e8f0"
            }
            display: T.AbstractButton.IconOnly
            height: 32
            icon.name: "\uf106"
            iconColor: "#0f172a"
            radius: 16
            text: "Mute the microphone"
            width: 32
            x: 40
            y: 500
        }
    }

    TestCase {
        name: "InputsGallery"
        when: windowShown

        readonly property string folder: TestHelper.screenshotFolder("tst_inputs_gallery")

        function test_gallery() {
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            verify(TestHelper.activateWindow(window));
            // The pop-ups first: the select menu focuses its checked row, the
            // fields below take focus and hover afterwards.
            TestHelper.registerTooltip(tooltip);
            attachedDialog.popup.open();
            selectMenu.open();
            muteButton.showTooltip = true;
            tryVerify(() => attachedDialog.isOpen && selectMenu.isOpen && tooltip.opacity === 1);
            compare(tooltip.parent, muteButton);
            accordion.open();
            focusedField.input.forceActiveFocus(Qt.TabFocusReason);
            mouseMove(hoveredField, hoveredField.width / 2, 10);
            tryVerify(() => hoveredField.isHovered);
            verify(focusedField.displayFocus);
            tryVerify(() => accordion.height > accordion.titleListItem.height);
            waitForRendering(window.contentItem);
            wait(100);
            const image = grabImage(window.contentItem);
            image.save(folder + "/gallery.png");
            // The focused field's border in its focused colour.
            const edge = focusedField.mapToItem(window.contentItem, focusedField.width / 2, 0);
            const pixel = image.pixel(edge.x, edge.y);
            verify(pixel.b > 0.8 && pixel.r < 0.3, String(pixel));
            // The attached dialog's panel (white) just below its button, the
            // select menu's checked row in its highlight, the tooltip below its
            // button in its dark background.
            const belowShare = shareButton.mapToItem(window.contentItem, 20, shareButton.height + 10);
            compare(String(image.pixel(belowShare.x, belowShare.y)), "#ffffff");
            const checkedRow = selectMenu.selectedDelegateItem;
            verify(checkedRow !== null);
            const inRow = checkedRow.mapToItem(window.contentItem, checkedRow.width - 8, checkedRow.height / 2);
            compare(String(image.pixel(inRow.x, inRow.y)), "#dbeafe");
            const inTooltip = tooltip.contentItem.mapToItem(window.contentItem, -4, 2);
            verify(inTooltip.y > muteButton.y + muteButton.height, inTooltip.y);
            compare(String(image.pixel(inTooltip.x, inTooltip.y)), "#1e293b");
        }
    }
}
