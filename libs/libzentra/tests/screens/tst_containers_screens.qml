import QtQuick
import QtTest
import Zentra
import ZentraTest

// The containers as they are drawn, with colours set by the test as the
// design kit would: notification chips in the four styles with each border,
// over avatars on a coloured ground so the cut-out ring shows; panels with
// and without shadow and border; an auto-sized panel at its ceiling with a
// scrolling list between header and footer; a column of accordion sections
// with one open.
Item {
    id: root

    component AvatarChip: Item {
        id: avatarChip

        property alias chip: chip

        width: 64
        height: 48

        Rectangle {
            color: "#94a3b8"
            radius: 20
            width: 40
            height: 40
        }

        NotificationChip {
            id: chip

            colorBackground: "#f8fafc"
            colorBorder: "#0f172a"
            colorCutoutBorder: "#1e3a8a"
            colorDanger: "#dc2626"
            colorDefault: "#475569"
            colorInfo: "#2563eb"
            colorWarning: "#d97706"
            count: 7
            iconSource: "\uf107"
            paddingLeft: 7
            paddingRight: 7
            sizeIcon: 12
            x: 22
            y: 22
        }
    }

    component StyleRow: Row {
        id: styleRow

        property alias accent: accent
        property alias cutout: cutout
        property int chipStyle: 0

        spacing: 16

        AvatarChip {
            chip.style: styleRow.chipStyle
        }
        AvatarChip {
            chip.displayBorder: true
            chip.style: styleRow.chipStyle
        }
        AvatarChip {
            id: accent

            chip.count: 120
            chip.displayAccentBorder: true
            chip.style: styleRow.chipStyle
        }
        AvatarChip {
            id: cutout

            chip.displayCutoutBorder: true
            chip.style: styleRow.chipStyle
        }
        AvatarChip {
            chip.displayAccentBorder: true
            chip.displayCutoutBorder: true
            chip.emojiIcon: Qt.resolvedUrl("../containers/smile.svg")
            chip.iconSource: ""
            chip.sizeIcon: 16
            chip.style: styleRow.chipStyle
        }
    }

    component SamplePanel: Panel {
        id: samplePanel

        property string caption

        background.color: "#ffffff"
        borderColor: "#2563eb"
        dropShadowBlur: 16
        dropShadowColor: "#66000000"
        dropShadowVerticalOffset: 4
        height: 120
        implicitWidth: 170
        radius: 12
        topPadding: 12
        header: Text {
            leftPadding: 14
            size: 15
            text: samplePanel.caption
            weight: 600
        }

        Text {
            leftPadding: 14
            size: 13
            text: "Content of the panel"
        }
    }

    component Section: BaseExpandable {
        id: section

        property string caption

        backgroundColorExpanded: "#dbeafe"
        itemsBottomMargin: 8
        titleChildren: [
            Text {
                height: 36
                leftPadding: 12
                size: 15
                text: section.caption
                verticalAlignment: Text.AlignVCenter
                weight: 600
            }
        ]

        Repeater {
            model: 3

            Text {
                required property int index

                height: 26
                leftPadding: 24
                size: 13
                text: "Item " + (index + 1)
            }
        }
    }

    ZentraWindow {
        id: window

        color: "#e2e8f0"
        width: 1260
        height: 1000
        visible: true

        // (Each scene is a direct child of the window's content item: a grab
        // crops the window at the item's own position.)
        Rectangle {
            id: chips

            color: "#1e3a8a"
            width: chipRows.width + 32
            height: chipRows.height + 32
            x: 20
            y: 20

            Column {
                id: chipRows

                spacing: 8
                x: 16
                y: 16

                StyleRow {
                    chipStyle: NotificationChip.Style.Default
                }
                StyleRow {
                    id: infoRow

                    chipStyle: NotificationChip.Style.Info
                }
                StyleRow {
                    chipStyle: NotificationChip.Style.Warning
                }
                StyleRow {
                    chipStyle: NotificationChip.Style.Danger
                }
            }
        }

        // One row drawn three times larger, where the rings are easy to see.
        Rectangle {
            id: zoomedChips

            color: "#1e3a8a"
            width: 3 * (zoomedRow.width + 16)
            height: 3 * (zoomedRow.height + 16)
            x: 20
            y: chips.y + chips.height + 20

            StyleRow {
                id: zoomedRow

                chipStyle: NotificationChip.Style.Danger
                scale: 3
                transformOrigin: Item.TopLeft
                x: 24
                y: 24
            }
        }

        Item {
            id: panels

            width: panelRow.width + 40
            height: panelRow.height + 40
            x: 20
            y: zoomedChips.y + zoomedChips.height + 20

            Row {
                id: panelRow

                spacing: 28
                x: 20
                y: 16

                SamplePanel {
                    id: plainPanel

                    caption: "Plain"
                }
                SamplePanel {
                    id: borderedPanel

                    borderWidth: 2
                    caption: "Border"
                }
                SamplePanel {
                    id: shadowPanel

                    caption: "Shadow"
                    enableDropShadow: true
                }
                SamplePanel {
                    borderWidth: 2
                    caption: "Both"
                    enableDropShadow: true
                }
            }
        }

        Item {
            id: autoScene

            width: 300
            height: 300
            x: 20
            y: panels.y + panels.height + 10

            Panel {
                id: autoPanel

                autoSizeHeight: true
                background.color: "#ffffff"
                borderColor: "#94a3b8"
                borderWidth: 1
                bottomPadding: 8
                dropShadowBlur: 12
                dropShadowColor: "#55000000"
                dropShadowVerticalOffset: 3
                enableDropShadow: true
                maximumAutoHeight: 260
                radius: 10
                topPadding: 8
                width: 260
                x: 20
                y: 20
                footer: Text {
                    height: 32
                    leftPadding: 14
                    size: 13
                    text: "Footer"
                    verticalAlignment: Text.AlignVCenter
                }
                header: Text {
                    height: 40
                    leftPadding: 14
                    size: 16
                    text: "Participants"
                    verticalAlignment: Text.AlignVCenter
                    weight: 600
                }

                ListItemColumn {
                    id: autoList

                    clip: true
                    height: Math.min(implicitHeight, autoPanel.maximumContentHeight)

                    Repeater {
                        model: 12

                        Rectangle {
                            required property int index

                            color: index % 2 ? "#f1f5f9" : "#ffffff"
                            width: autoList.width
                            height: 34

                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                leftPadding: 14
                                size: 13
                                text: "Participant " + (parent.index + 1)
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: accordionScene

            color: "#ffffff"
            width: 320
            height: 300
            x: autoScene.x + autoScene.width + 40
            y: autoScene.y

            ListItemColumn {
                id: accordion

                width: 300
                x: 10
                y: 10

                Section {
                    caption: "Audio"
                }
                Section {
                    id: openSection

                    caption: "Video"
                }
                Section {
                    caption: "Sharing"
                }
                Section {
                    caption: "Recording"
                }
            }
        }
    }

    TestCase {
        name: "ContainersScreens"
        when: windowShown

        readonly property string folder: TestHelper.screenshotFolder("tst_containers_screens")

        function grab(item, name) {
            waitForRendering(window.contentItem);
            const image = grabImage(item);
            image.save(folder + "/" + name + ".png");
            return image;
        }

        function near(pixel, expected, tolerance) {
            return Math.abs(pixel.r - expected.r) <= tolerance && Math.abs(pixel.g - expected.g) <= tolerance
                    && Math.abs(pixel.b - expected.b) <= tolerance;
        }

        function pixelAt(image, sceneItem, item, x, y) {
            const point = item.mapToItem(sceneItem, x, y);
            return image.pixel(Math.floor(point.x), Math.floor(point.y));
        }

        function test_containers() {
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            verify(TestHelper.activateWindow(window));
            openSection.open();
            tryCompare(autoPanel, "height", 260);
            // The panel's shadows have been created.
            tryVerify(() => shadowPanel.dropShadowLoaderItem.status === Loader.Ready);
            wait(100);

            const chipImage = grab(chips, "chips");
            // The cut-out ring, in the ground's colour, separates the chip from the avatar it overlaps.
            const cutoutChip = infoRow.cutout.chip;
            verify(near(pixelAt(chipImage, chips, cutoutChip, -1, 12), Qt.color("#1e3a8a"), 0.08),
                   String(pixelAt(chipImage, chips, cutoutChip, -1, 12)));
            // The chip without the ring meets the avatar directly.
            const plainChip = infoRow.children[0].chip;
            verify(near(pixelAt(chipImage, chips, plainChip, -1, 12), Qt.color("#94a3b8"), 0.08),
                   String(pixelAt(chipImage, chips, plainChip, -1, 12)));
            // The Info accent ring on the chip's left edge.
            const accentChip = infoRow.accent.chip;
            verify(near(pixelAt(chipImage, chips, accentChip, 0, 12), Qt.color("#2563eb"), 0.12),
                   String(pixelAt(chipImage, chips, accentChip, 0, 12)));

            grab(zoomedChips, "chips_zoomed");

            const panelImage = grab(panels, "panels");
            const ground = Qt.color("#e2e8f0");
            // Under the shadowed panel it is darker than the window; under the plain one it is not.
            const belowShadow = pixelAt(panelImage, panels, shadowPanel, shadowPanel.width / 2, shadowPanel.height + 3);
            verify(belowShadow.r < ground.r - 0.04, String(belowShadow));
            verify(near(pixelAt(panelImage, panels, plainPanel, plainPanel.width / 2, plainPanel.height + 3), ground, 0.02));
            // The shadow draws the background: white inside the shadowed panel.
            verify(near(pixelAt(panelImage, panels, shadowPanel, shadowPanel.width / 2, shadowPanel.height - 10), Qt.color("#ffffff"), 0.02));
            // The border on the left edge, inside the panel.
            verify(near(pixelAt(panelImage, panels, borderedPanel, 0.5, borderedPanel.height / 2), Qt.color("#2563eb"), 0.1),
                   String(pixelAt(panelImage, panels, borderedPanel, 0.5, borderedPanel.height / 2)));

            grab(autoScene, "auto_sized_panel");
            verify(autoList.height < autoList.contentHeight, "the list scrolls");
            compare(autoPanel.maximumContentHeight, 260 - 40 - 32 - 16);

            const accordionImage = grab(accordionScene, "accordion");
            verify(openSection.expanded);
            verify(near(pixelAt(accordionImage, accordionScene, openSection, openSection.width - 4, openSection.height - 4),
                        Qt.color("#dbeafe"), 0.03));
        }
    }
}
