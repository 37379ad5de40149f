import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// The effects, pictures, control row and indicators as they are drawn with
// OpenGL: the screen-tube effect at three steps of its switch-off; the video
// effect with each control off and on side by side; a circular avatar through
// the mask; shadows at three blurs; plain and tinted pictures; control
// gradients; the indicators in every state; a scrolled control row. The scenes
// without text are compared with reference images.
Item {
    id: root

    // A test pattern of any size: colour bars, muted colours, a grey ramp and
    // a fine grid of lines two pixels apart.
    component Pattern: Item {
        id: pattern

        height: 150
        width: 200

        Row {
            Repeater {
                model: ["#ffffff", "#ffff00", "#00ffff", "#00ff00", "#ff00ff", "#ff0000", "#0000ff", "#000000"]

                Rectangle {
                    required property string modelData

                    color: modelData
                    height: pattern.height * 0.4
                    width: pattern.width / 8
                }
            }
        }
        Row {
            y: pattern.height * 0.4

            Repeater {
                model: ["#c08070", "#80a0c0", "#a0c080", "#c0a0d0", "#d0c090", "#90c0b0"]

                Rectangle {
                    required property string modelData

                    color: modelData
                    height: pattern.height * 0.2
                    width: pattern.width / 6
                }
            }
        }
        Rectangle {
            height: pattern.height * 0.2
            width: pattern.width
            y: pattern.height * 0.6

            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    color: "black"
                    position: 0
                }
                GradientStop {
                    color: "white"
                    position: 1
                }
            }
        }
        Rectangle {
            color: "#202020"
            height: pattern.height * 0.2
            width: pattern.width
            y: pattern.height * 0.8

            Repeater {
                model: Math.ceil(pattern.width / 2)

                Rectangle {
                    required property int index

                    color: "#e0e0e0"
                    height: parent.height
                    width: 1
                    x: index * 2
                }
            }
        }
    }

    component CrtScene: Item {
        id: crtScene

        property int steps: 0

        height: 150
        width: 200

        Pattern {
            id: crtPattern
        }
        CRTShaderEffect {
            id: crtEffect

            anchors.fill: parent
            scanlineThickness: 1.5
            startShutdownFx: 1

            source: ShaderEffectSource {
                hideSource: true
                sourceItem: crtPattern
            }

            Component.onCompleted: {
                for (let i = 0; i < crtScene.steps; ++i)
                    time += 1;
            }
        }
    }

    component VideoScene: Item {
        id: videoScene

        property real blur: 0
        property real sharp: 0
        property real vibrant: 0
        property real zoom: 0

        height: 90
        width: 120

        Pattern {
            id: videoPattern

            height: 90
            width: 120
        }
        VideoShaderEffect {
            anchors.fill: parent
            bilinearFilterAlpha: videoScene.blur
            sharpness: videoScene.sharp
            sourceSize: Qt.size(120, 90)
            vibrance: videoScene.vibrant
            zoomFactor: videoScene.zoom

            source: ShaderEffectSource {
                hideSource: true
                sourceItem: videoPattern
            }
        }
    }

    component IndicatorIcon: ControlIndicatorIcon {
        colorChecked: "#2563eb"
        colorDisabled: "#94a3b8"
        colorUnchecked: "#475569"
        size: 28
        sourceChecked: "\uf101"
        sourcePartiallyChecked: "\uf102"
        sourceUnchecked: "\uf103"
    }

    component IndicatorSwitch: ControlIndicatorSwitch {
        backgroundRadius: 12
        colorBackground: "#cbd5e1"
        colorBackgroundChecked: "#2563eb"
        colorBackgroundDisabled: "#e2e8f0"
        colorHandle: "#ffffff"
        colorHandleChecked: "#ffffff"
        colorHandleDisabled: "#cbd5e1"
        handleHeight: 18
        handleRadius: 9
        indicatorHeight: 24
    }

    component RowButton: Button {
        colorBackground: ControlStateColor {
            up: "#2563eb"
            hover: "#3b82f6"
            pressed: "#1d4ed8"
        }
        colorContent: "#ffffff"
        enableTooltipSupport: false
        height: 36
        radius: 6
        width: 100
    }

    ZentraWindow {
        id: window

        color: "white"
        height: 900
        visible: true
        width: 660

        Column {
            padding: 10
            spacing: 10

            Row {
                id: crtScenes

                spacing: 10

                CrtScene {
                    steps: 0
                }
                CrtScene {
                    steps: 8
                }
                CrtScene {
                    steps: 17
                }
            }

            // Each control off (top) and on (bottom): zoom, blur, sharpening, vibrance.
            Grid {
                id: videoScenes

                columns: 4
                spacing: 6

                VideoScene {
                }
                VideoScene {
                }
                VideoScene {
                }
                VideoScene {
                }
                VideoScene {
                    zoom: 0.5
                }
                VideoScene {
                    blur: 1
                }
                VideoScene {
                    sharp: 1
                }
                VideoScene {
                    vibrant: 1
                }
            }

            Item {
                id: maskScene

                height: 120
                width: 250

                Item {
                    height: 120
                    width: 120

                    Pattern {
                        id: avatarPicture

                        height: 120
                        width: 120
                    }
                    Rectangle {
                        id: circle

                        anchors.fill: parent
                        color: "black"
                        radius: width / 2
                        visible: false
                    }
                    Mask {
                        anchors.fill: parent
                        mask: circle
                        source: avatarPicture
                    }
                }
                Item {
                    height: 120
                    width: 120
                    x: 130

                    Rectangle {
                        id: fadePicture

                        anchors.fill: parent
                        color: "#16a34a"
                    }
                    Rectangle {
                        id: fade

                        anchors.fill: parent
                        visible: false

                        gradient: Gradient {
                            GradientStop {
                                color: "#ff000000"
                                position: 0
                            }
                            GradientStop {
                                color: "#00000000"
                                position: 1
                            }
                        }
                    }
                    Mask {
                        anchors.fill: parent
                        mask: fade
                        source: fadePicture
                    }
                }
            }

            Row {
                id: shadowScene

                leftPadding: 20

                spacing: 40

                Repeater {
                    model: [0, 8, 30]

                    Item {
                        required property real modelData

                        height: 100
                        width: 80

                        Rectangle {
                            id: card

                            color: "#f8fafc"
                            height: 80
                            radius: 8
                            visible: false
                            width: 80
                            y: 10
                        }
                        DropShadow {
                            anchors.fill: card
                            blur: parent.modelData
                            color: "#80000000"
                            horizontalOffset: 3
                            source: card
                            verticalOffset: 4
                        }
                    }
                }
            }

            Row {
                id: svgScene

                spacing: 12

                SVG {
                    height: 48
                    source: Qt.resolvedUrl("../effects/pictures/badge.svg")
                    width: 48
                }
                SVG {
                    color: "#dc2626"
                    colorize: true
                    height: 48
                    source: Qt.resolvedUrl("../effects/pictures/badge.svg")
                    width: 48
                }
                SVG {
                    color: Qt.rgba(0.15, 0.4, 0.9, 0.5)
                    colorize: true
                    height: 48
                    source: Qt.resolvedUrl("../effects/pictures/badge.svg")
                    width: 48
                }
                SVG {
                    height: 48
                    source: Qt.resolvedUrl("../effects/pictures/ring.svg")
                    width: 48
                }
                SVG {
                    color: "#16a34a"
                    colorize: true
                    height: 48
                    source: Qt.resolvedUrl("../effects/pictures/ring.svg")
                    width: 48
                }
            }

            Row {
                id: gradientScene

                spacing: 8

                Repeater {
                    model: [{
                            "colour": "#2563eb",
                            "enabled": true,
                            "strength": 1.08
                        }, {
                            "colour": "#2563eb",
                            "enabled": false,
                            "strength": 1.08
                        }, {
                            "colour": "#16a34a",
                            "enabled": true,
                            "strength": 1.08
                        }, {
                            "colour": "#dc2626",
                            "enabled": true,
                            "strength": 1.3
                        }, {
                            "colour": "#334155",
                            "enabled": true,
                            "strength": 1.6
                        }]

                    Rectangle {
                        id: swatch

                        required property var modelData

                        color: modelData.colour
                        height: 48
                        radius: 6
                        width: 60

                        gradient: GradientControlBackground {
                            color: swatch.color
                            enabled: swatch.modelData.enabled
                            strength: swatch.modelData.strength
                        }
                    }
                }
            }

            Grid {
                id: indicatorScene

                columnSpacing: 16
                columns: 5
                rowSpacing: 10

                IndicatorIcon {
                    checkState: Qt.Unchecked
                }
                IndicatorIcon {
                    checkState: Qt.PartiallyChecked
                }
                IndicatorIcon {
                    checkState: Qt.Checked
                }
                IndicatorSwitch {
                    checked: false
                }
                IndicatorSwitch {
                    checked: true
                }
                IndicatorIcon {
                    checkState: Qt.Unchecked
                    enabled: false
                }
                IndicatorIcon {
                    checkState: Qt.PartiallyChecked
                    enabled: false
                }
                IndicatorIcon {
                    checkState: Qt.Checked
                    enabled: false
                }
                IndicatorSwitch {
                    checked: false
                    enabled: false
                }
                IndicatorSwitch {
                    checked: true
                    enabled: false
                }
            }

            ControlRow {
                id: controlRow

                height: 36
                spacing: 6
                width: 300

                Repeater {
                    model: ["Chat", "People", "Files", "Notes", "Polls"]

                    RowButton {
                        required property string modelData

                        text: modelData
                    }
                }
            }
        }
    }

    TestCase {
        name: "EffectsScreens"
        when: windowShown

        readonly property string folder: TestHelper.screenshotFolder("tst_effects_screens")
        readonly property string references: TestHelper.environment("ZENTRA_REFERENCE_DIR")

        // (The test library crops a grab to the item's position in its parent,
        // so every scene is a direct child of the column at the window's origin.)
        function save(item, name) {
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const path = folder + "/" + name + ".png";
            grabImage(item).save(path);
            return path;
        }

        function test_scenes() {
            // The row scrolled by half a button: clipped at both ends.
            const flickable = controlRow.row.parent.parent;
            verify(flickable.clip);
            flickable.contentX = 150;
            compare(controlRow.visibleItemCount, 5);
            waitForRendering(window.contentItem);
            wait(100);
            for (const [item, name] of [[crtScenes, "crt"], [videoScenes, "video"], [maskScene, "mask"], [indicatorScene, "indicators"]]) {
                const path = save(item, name);
                verify(TestHelper.imagesMatch(path, references + "/effects_" + name + ".png", 8), path);
            }
            save(shadowScene, "shadows");
            save(svgScene, "svg");
            save(gradientScene, "gradients");
            save(controlRow, "control_row");
            save(window.contentItem, "window");
        }
    }
}
