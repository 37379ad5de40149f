import QtQuick
import QtQuick.Layouts
import QtTest
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.Snackbar
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest
import ruzazu

// Pictures of the cards, the queue, the button rows, the device selects and
// the audio device menu in the light and dark themes, with the names walk and
// a comparison of the four colour schemes.
TestCase {
    id: testCase

    property var app: null
    property var host: null
    readonly property var manager: App.audioDeviceManager

    name: "SnackbarPictures"
    when: windowShown

    function init() {
        AppFixtures.setAudioDevices([{ id: "default-in", name: "Default", isDefault: true }, { id: "mic", name: "Desk Microphone" }],
                                    [{ id: "default-out", name: "Default", isDefault: true }, { id: "spk", name: "Loudspeakers" }]);
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null);
        tryCompare(app, "mainWindowStartupComplete", true);
        app.width = 1000;
        app.height = 760;
        host = hostComponent.createObject(app.contentItem);
    }
    function cleanup() {
        manager.decibel = 0;
        manager.inputState = AudioDeviceManager.Closed;
        manager.inputDevice = null;
        manager.outputDevice = null;
        if (host)
            host.destroy();
        host = null;
        wait(0);
        app.settings.darkTheme.value = false;
        app.destroy();
        wait(0);
        app = null;
    }
    function grab(name) {
        const folder = TestHelper.screenshotFolder("snackbar_pictures");
        if (folder === "")
            return "";
        const path = folder + "/" + name + ".png";
        verify(TestHelper.grabWindow(app, path));
        return path;
    }
    function settle(items) {
        for (const item of items)
            tryCompare(item, "opacity", 1);
        waitForRendering(host);
    }

    Component {
        id: hostComponent

        Rectangle {
            readonly property alias leftColumn: leftColumnItem
            readonly property alias rightColumn: rightColumnItem

            anchors.fill: parent
            color: DesignTokens.colorBackgroundBase
            z: 100

            Column {
                id: leftColumnItem

                spacing: DesignTokens.sizeSpacingXSmall
                width: 480
                x: 10
                y: 10
            }
            Column {
                id: rightColumnItem

                spacing: DesignTokens.sizeSpacingSmall
                width: 440
                x: 520
                y: 10
            }
        }
    }
    Component {
        id: cardComponent

        Snackbar {
            closeButton.visible: true
            description.text: "A description in <b>bold</b> below the title."
            icon.source: Icons.iconInfo
        }
    }
    Component {
        id: buttonCard

        Snackbar {
            id: card

            description.text: "Please speak in <b>German</b> for accurate results"
            icon.source: Icons.iconTranscription
            title.text: "Transcription is now enabled"

            additionalControls: SnackbarButtonRow {
                id: buttons

                card: card
                objectName: "buttons"
                singleColumnBelow: 400

                Button {
                    Layout.preferredHeight: DesignTokens.sizeHeightButtonLarge
                    Layout.preferredWidth: buttons.cellWidth
                    preferredWidth: buttons.cellWidth
                    text: "Not now"
                }
                ButtonAccent {
                    Layout.preferredHeight: DesignTokens.sizeHeightButtonLarge
                    Layout.preferredWidth: buttons.cellWidth
                    preferredWidth: buttons.cellWidth
                    text: "Show transcription"
                }
            }
        }
    }
    Component {
        id: queueComponent

        SnackbarNotificationManager {
            timeouts: [60000, 60000, 60000, 60000, 60000]
        }
    }
    Component {
        id: microphoneSelect

        SelectDeviceMicrophone {}
    }
    Component {
        id: audioSelect

        SelectAudioDevice {}
    }
    NotificationContext {
        id: context

        name: "pictures"
    }

    function test_pictures_data() {
        return [{ tag: "light", dark: false }, { tag: "dark", dark: true }];
    }
    function test_pictures(data) {
        app.settings.darkTheme.value = data.dark;
        const names = ["Discreet", "Info", "Warning", "Error"];
        const cards = [];
        for (let type = 0; type < 4; ++type) {
            const card = cardComponent.createObject(host.leftColumn, { type: type });
            card.title.text = names[type] + " card";
            cards.push(card);
        }
        const wide = buttonCard.createObject(host.rightColumn, { width: 440 });
        const narrow = buttonCard.createObject(host.rightColumn, { width: 360 });
        cards.push(wide, narrow);
        const queue = queueComponent.createObject(host.leftColumn);
        for (let i = 1; i <= 5; ++i)
            App.notificationManager.notify(context, i % 4, i % 5, "Queued notification " + i, i === 3 ? "With a message" : "", i === 5);
        manager.inputDevice = manager.inputDeviceModel.findDevice("mic", "");
        manager.outputDevice = manager.outputDeviceModel.findDevice("spk", "");
        manager.inputState = AudioDeviceManager.Error;
        manager.decibel = 0.5;
        const microphone = microphoneSelect.createObject(host.rightColumn, { width: 440 });
        const audio = audioSelect.createObject(host.rightColumn, { width: 440 });
        settle(cards);
        tryVerify(() => queue.children.length >= 5);
        // The row's two equal columns, and one column below 400.
        const wideRow = wide.additionalControls[0];
        const narrowRow = narrow.additionalControls[0];
        compare(wideRow.columns, 2);
        compare(narrowRow.columns, 1);
        compare(wideRow.children[0].width, wideRow.children[1].width);
        compare(wideRow.children[0].y, wideRow.children[1].y, "side by side");
        verify(narrowRow.children[1].y > narrowRow.children[0].y, "one column");
        compare(microphone.displayError, true);
        tryVerify(() => {
            const fills = [];
            const walk = node => {
                for (let i = 0; i < node.children.length; ++i) {
                    if (node.children[i].objectName === "MicrophoneInputVisualizer fill")
                        fills.push(node.children[i]);
                    walk(node.children[i]);
                }
            };
            walk(microphone);
            return fills.length === 1 && Math.abs(fills[0].height - fills[0].parent.height * 0.5) < 0.5;
        }, 2000, "half filled");
        waitForRendering(host);
        compare(TestHelper.unnamedControls(host).join(", "), "");
        const path = grab("snackbars_" + data.tag);
        // The four schemes differ where their backgrounds are drawn.
        if (path !== "") {
            const colours = cards.slice(0, 4).map(card => {
                const point = card.baseControl.mapToItem(app.contentItem, card.baseControl.width - 30, 6);
                return TestHelper.pixel(path, Math.round(point.x), Math.round(point.y));
            });
            compare(new Set(colours).size, 4, "four schemes: " + colours.join(" "));
            for (let type = 1; type < 4; ++type) {
                const expected = [DesignTokens.colorFeedbackInfoBase, DesignTokens.colorFeedbackWarningBase,
                                  DesignTokens.colorFeedbackDangerBase][type - 1];
                verify(Qt.colorEqual(colours[type], expected), names[type] + ": " + colours[type] + " against " + expected);
            }
        }
        // The audio device menu, open below its select.
        mouseClick(audio);
        tryVerify(() => audio.selectMenu.isOpen, 3000);
        waitForRendering(audio.selectMenu.panel);
        wait(300);
        compare(TestHelper.unnamedControls(audio.selectMenu.panel).join(", "), "");
        grab("audio_device_menu_" + data.tag);
        audio.selectMenu.close();
        tryVerify(() => !audio.selectMenu.isOpen, 3000);
    }
}
