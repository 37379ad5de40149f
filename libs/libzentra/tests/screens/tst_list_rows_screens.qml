import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// List rows as they are drawn, with colours set by the test as a styled row
// would: the background of each state (resting, highlighted, keyboard focus
// with its ring, pressed, hovered), dividers, three indentation levels with a
// leading avatar, trailing buttons; then both row types with long texts,
// wrapped and elided.
Item {
    id: root

    readonly property string longText: "Quarterly planning with the design, platform and support teams of every region"
    readonly property string longDescription: "Shared files stay available to every participant until the host closes the room, after which they are removed from the server for good"

    component StyledRow: ListItemSingleLine {
        colorBackground: ControlStateColor {
            highlight: "#fef3c7"
            hover: "#dbeafe"
            pressed: "#93c5fd"
            up: "#ffffff"
        }
        contentLeftMargin: 12
        contentRightMargin: 12
        divider.color: "#94a3b8"
        divider.height: 1
        leftPadding: 16
        primaryText.color: "#0f172a"
        rightPadding: 12
        secondaryText.color: "#64748b"
        textSpacing: 12
    }

    component StyledTwoLine: ListItemTwoLine {
        colorBackground: ControlStateColor {
            up: "#ffffff"
        }
        column.spacing: 2
        divider.color: "#94a3b8"
        divider.height: 1
        leftPadding: 16
        primaryText.color: "#0f172a"
        rightPadding: 16
        secondaryText.color: "#64748b"
        secondaryText.size: 13
    }

    component Avatar: Rectangle {
        property string letter

        color: "#2563eb"
        height: 40
        radius: 20
        width: 40

        Text {
            anchors.centerIn: parent
            color: "#ffffff"
            text: parent.letter
            weight: 600
        }
    }

    component SmallButton: Button {
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        colorBackground: ControlStateColor {
            hover: "#3b82f6"
            pressed: "#1d4ed8"
            up: "#2563eb"
        }
        colorContent: "#ffffff"
        enableTooltipSupport: false
        implicitHeight: 30
        preferredWidth: 70
        radius: 6
    }

    ZentraWindow {
        id: rowsWindow

        color: "#e2e8f0"
        height: 560
        visible: true
        width: 440

        ListItemColumn {
            id: rowsColumn

            topPadding: 10
            width: 440

            StyledRow {
                id: restingRow

                description: "passive"
                text: "Resting row"
            }
            StyledRow {
                id: highlightedRow

                description: "highlight"
                highlight: true
                text: "Highlighted row"
            }
            StyledRow {
                id: focusedRow

                description: "keyboard focus"
                interactive: true
                text: "Focused row"
            }
            StyledRow {
                id: pressedRow

                description: "pressed"
                interactive: true
                text: "Pressed row"
            }
            StyledRow {
                id: hoveredRow

                description: "hover"
                interactive: true
                text: "Hovered row"
            }
            StyledRow {
                id: levelOne

                primary.children: Avatar {
                    letter: "A"
                }
                text: "Level one"
            }
            StyledRow {
                id: levelTwo

                indentation: 32
                primary.children: Avatar {
                    letter: "B"
                }
                text: "Level two"
            }
            StyledRow {
                id: levelThree

                indentation: 64
                primary.children: Avatar {
                    letter: "C"
                }
                text: "Level three"
            }
            StyledRow {
                id: buttonsRow

                description: "two trailing buttons"
                secondary.children: [
                    SmallButton {
                        text: "Mute"
                    },
                    SmallButton {
                        text: "Remove"
                    }
                ]
                secondary.spacing: 8
                text: "Dana Rivers"

                primary.children: Avatar {
                    letter: "D"
                }
            }
        }
    }

    ZentraWindow {
        id: textsWindow

        color: "#e2e8f0"
        height: 420
        visible: true
        width: 440
        x: 460

        ListItemColumn {
            id: textsColumn

            topPadding: 10
            width: 440

            StyledRow {
                id: elidedSingle

                description: "never shown"
                text: root.longText
            }
            StyledRow {
                id: elidedDescription

                description: root.longDescription
                text: "Files"
            }
            StyledTwoLine {
                id: wrappedTwoLine

                description: root.longDescription
                text: root.longText
            }
            StyledTwoLine {
                id: elidedTwoLine

                description: root.longDescription
                multilineText: false
                text: root.longText
            }
        }
    }

    TestCase {
        name: "ListRowsScreens"
        when: windowShown

        readonly property string folder: TestHelper.screenshotFolder("tst_list_rows_screens")

        function colourAt(image, item, x, y) {
            const point = item.mapToItem(item.Window.window.contentItem, x, y);
            return image.pixel(point.x, point.y);
        }

        function near(pixel, expected) {
            const colour = Qt.color(expected);
            return Math.abs(pixel.r - colour.r) < 0.03 && Math.abs(pixel.g - colour.g) < 0.03
                    && Math.abs(pixel.b - colour.b) < 0.03;
        }

        function grab(window, name) {
            waitForRendering(window.contentItem);
            wait(100);
            const image = grabImage(window.contentItem);
            image.save(folder + "/" + name + ".png");
            return image;
        }

        function test_rows() {
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            verify(TestHelper.activateWindow(rowsWindow));
            tryVerify(() => !rowsWindow.wasRecentlyActivated());
            // Tab onto the first interactive row: the ring and the hover colour.
            rowsWindow.contentItem.forceActiveFocus(Qt.MouseFocusReason);
            TestHelper.sendKey(rowsWindow, Qt.Key_Tab, 0, true, false);
            TestHelper.sendKey(rowsWindow, Qt.Key_Tab, 0, false, false);
            tryVerify(() => focusedRow.activeFocus);
            verify(focusedRow.visualFocusIndicator.visible);
            // Pressed without taking focus from the focused row.
            pressedRow.activeFocusWhenPressed = false;
            mousePress(pressedRow, 300, 24);
            verify(pressedRow.isPressed);
            const image = grab(rowsWindow, "rows");
            mouseRelease(pressedRow, 300, 24);

            // Probes right of the texts, clear of ring and divider.
            const rows = [[restingRow, "#ffffff"], [highlightedRow, "#fef3c7"], [focusedRow, "#dbeafe"],
                          [pressedRow, "#93c5fd"], [hoveredRow, "#ffffff"]];
            for (const [row, expected] of rows) {
                const pixel = colourAt(image, row, 400, 20);
                verify(near(pixel, expected), row.text + ": " + pixel);
            }
            verify(near(colourAt(image, restingRow, 200, 47), "#94a3b8"), "divider");
            verify(near(colourAt(image, focusedRow, 0, 20), "red"), "focus ring");
            // The avatars move right with each level.
            for (const [row, left] of [[levelOne, 16], [levelTwo, 48], [levelThree, 80]])
                verify(near(colourAt(image, row, left + 8, 24), "#2563eb"), row.text);

            // (Right after a release the test's first move leaves the row it was
            // released on hovered; a move inside it first lets the next leave.)
            mouseMove(pressedRow, 310, 24);
            mouseMove(hoveredRow, 300, 24);
            tryCompare(hoveredRow, "isHovered", true);
            tryCompare(pressedRow, "isHovered", false);
            const hover = grab(rowsWindow, "rows_hover");
            verify(near(colourAt(hover, hoveredRow, 400, 20), "#dbeafe"), "hovered row");
            verify(near(colourAt(hover, pressedRow, 400, 20), "#ffffff"), "released row");
            // The trailing buttons are centred in their row.
            const button = colourAt(hover, buttonsRow, 420, 24);
            verify(button.b > 0.7 && button.r < 0.45, "second button: " + button);
            verify(near(colourAt(hover, buttonsRow, 420, 6), "#ffffff"), "above the buttons");
        }

        function test_texts() {
            verify(TestHelper.activateWindow(textsWindow));
            verify(elidedSingle.primaryText.truncated);
            verify(!elidedSingle.secondaryText.visible || elidedSingle.secondaryText.width <= 0);
            verify(elidedDescription.secondaryText.truncated);
            verify(wrappedTwoLine.primaryText.lineCount > 1);
            verify(wrappedTwoLine.secondaryText.lineCount > 1);
            tryVerify(() => wrappedTwoLine.height > 48);
            compare(elidedTwoLine.primaryText.lineCount, 1);
            verify(elidedTwoLine.primaryText.truncated);
            verify(elidedTwoLine.secondaryText.truncated);
            grab(textsWindow, "texts");
        }
    }
}
