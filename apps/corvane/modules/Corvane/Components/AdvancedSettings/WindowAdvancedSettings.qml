import QtQuick
import QtQuick.Window
import Zentra
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The desktop client's full settings in a frameless window of its own: the
// menu of eight categories at the left, the selected page at the right, a
// close button and, where supported, the entry that resets all settings. The
// main window owns its life (advancedSettingsOpen) and its page
// (advancedSettingsPanel), which survives closing the window.
ZentraShadowWindow {
    id: root

    // The main window: the transient parent, the placement reference and the page holder.
    property var mainWindow: typeof app !== "undefined" ? app : null
    readonly property alias menuColumn: menuColumnItem
    readonly property alias pageLoader: pageLoaderItem
    readonly property alias resetEntry: resetEntryLoader
    readonly property var categories: [
        { "category": Category.General, "key": "tr_category_general", "page": "SettingsGeneral.qml" },
        { "category": Category.Audio, "key": "tr_category_audio", "page": "SettingsAudio.qml" },
        { "category": Category.Video, "key": "tr_category_video", "page": "SettingsVideo.qml" },
        { "category": Category.Appearance, "key": "tr_category_appearance", "page": "SettingsAppearance.qml" },
        { "category": Category.Accessibility, "key": "tr_category_accessibility", "page": "SettingsAccessibility.qml" },
        { "category": Category.Network, "key": "tr_category_network", "page": "SettingsNetwork.qml" },
        { "category": Category.Help, "key": "tr_category_help", "page": "SettingsHelp.qml" },
        { "category": Category.About, "key": "tr_category_about", "page": "SettingsAbout.qml" }
    ]
    readonly property int currentCategory: mainWindow ? mainWindow.advancedSettingsPanel : Category.General

    signal close

    // The wanted position centres the window over the main window; it is then
    // kept inside the available area of the main window's screen, where only
    // the top may reach a margin above its edge. (On Wayland the compositor
    // places windows, and nothing is done.)
    function placeWindow() {
        if (!Platform.windowSystemX11 || !mainWindow)
            return;
        const margin = DesignTokens.sizeSpacingMedium;
        const screen = mainWindow.screen;
        const area = screen && screen.availableGeometry ? screen.availableGeometry : null;
        let wantedX = mainWindow.x + (mainWindow.width - width) / 2;
        let wantedY = mainWindow.y + (mainWindow.height - height) / 2;
        if (area) {
            wantedX = Math.max(area.x + margin, Math.min(wantedX, area.x + area.width - width - margin));
            wantedY = Math.max(area.y - margin, Math.min(wantedY, area.y + area.height - height - margin));
        }
        x = Math.round(wantedX);
        y = Math.round(wantedY);
    }

    function selectCategory(category) {
        if (mainWindow)
            mainWindow.advancedSettingsPanel = category;
    }

    function __cancelRecording() {
        if (mainWindow && mainWindow.pttKeyRecorderHelper && mainWindow.pttKeyRecorderHelper.enabled)
            mainWindow.pttKeyRecorderHelper.cancel();
    }

    color: DesignTokens.colorBackgroundPanelBase
    height: minimumHeight
    minimumHeight: 670
    minimumWidth: 1100
    title: I18n.dTr("setting", "tr_advanced_settings_window_title")
    transientParent: mainWindow
    width: 1100

    Component.onCompleted: {
        placeWindow();
        show();
        raise();
        requestActivate();
    }
    onActiveFocusItemChanged: {
        if (!activeFocusItem)
            __cancelRecording();
    }
    onClosing: close => {
        close.accepted = false;
        root.close();
    }

    Rectangle {
        anchors.fill: parent
        color: DesignTokens.colorBackgroundPanelBase
    }
    // Below every interactive element: a press moves or resizes the window and ends a shortcut recording.
    FramelessWindowResizeHelper {
        anchors.fill: parent
        objectName: "WindowAdvancedSettings background"
        targetWindow: root

        onPressed: root.__cancelRecording()
    }
    ZentraControls.KeyboardControl {
        anchors.fill: parent
        keyboardNavigationDirection: ZentraControls.KeyboardControl.Any
        useQtFocusChainNavigation: true

        Accessible.ignored: true

        Rectangle {
            id: menuColumnItem

            color: DesignTokens.colorBackgroundBase
            height: parent.height
            width: 256

            Text {
                anchors.left: parent.left
                anchors.leftMargin: DesignTokens.sizeSpacingMedium
                anchors.top: parent.top
                anchors.topMargin: DesignTokens.sizeSpacingMedium
                size: DesignTokens.sizeFontXxLarge
                text: I18n.dTr("setting", "tr_settings")
                weight: DesignTokens.weightFontLight
            }
            Column {
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: DesignTokens.sizeSpacingXxxSmall
                y: 99

                Repeater {
                    model: root.categories

                    delegate: SettingsMenuItem {
                        required property var modelData

                        checked: root.currentCategory === modelData.category
                        objectName: "SettingsMenuItem " + modelData.key
                        text: I18n.dTr("setting", modelData.key)
                        width: parent ? parent.width : 0

                        onClicked: root.selectCategory(modelData.category)
                    }
                }
            }
            Loader {
                id: resetEntryLoader

                active: PlatformUIFeatures.settingsResetSupport
                anchors.bottom: parent.bottom
                anchors.bottomMargin: DesignTokens.sizeSpacingSmall
                anchors.left: parent.left
                anchors.right: parent.right

                sourceComponent: SettingsMenuItem {
                    colorBackground.highlight: DesignTokens.colorBackgroundButtonDangerHover
                    colorBackground.hover: DesignTokens.colorBackgroundButtonDangerHover
                    colorBackground.pressed: DesignTokens.colorBackgroundButtonDangerPressed
                    colorBackground.up: DesignTokens.colorBackgroundPanelListItemUp
                    objectName: "WindowAdvancedSettings reset"
                    primaryText.color: isHovered || isPressed ? DesignTokens.colorFontButtonDanger : DesignTokens.colorFontPrimary
                    text: I18n.dTr("setting", "tr_reset_all_settings")

                    Accessible.role: Accessible.Button

                    onClicked: resetDialog.open()
                }
            }
        }
        Loader {
            id: pageLoaderItem

            anchors.bottom: closeButton.top
            anchors.bottomMargin: DesignTokens.sizeSpacingMedium
            anchors.left: menuColumnItem.right
            anchors.leftMargin: DesignTokens.sizeSpacingLarge
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingLarge
            anchors.top: parent.top
            anchors.topMargin: DesignTokens.sizeSpacingLarge
            focus: true
            source: {
                const entry = root.categories.find(c => c.category === root.currentCategory);
                return entry ? entry.page : "";
            }

            onLoaded: pageLoaderItem.forceActiveFocus(FocusTool.lastFocusReason)
            onStatusChanged: {
                if (status === Loader.Null || status === Loader.Error)
                    menuColumnItem.forceActiveFocus();
            }
        }
        ButtonAccent {
            id: closeButton

            anchors.bottom: parent.bottom
            anchors.bottomMargin: DesignTokens.sizeSpacingMedium
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingLarge
            objectName: "WindowAdvancedSettings close"
            text: I18n.dTr("control", "tr_close")

            onClicked: root.close()
        }
    }
    // The window's frame (macOS draws its own).
    Rectangle {
        anchors.fill: parent
        border.color: DesignTokens.colorBaseBlack
        border.width: DesignTokens.sizeBorderInputBase
        color: "transparent"
        opacity: DesignTokens.isDarkTheme ? 0.4 : 0.1
        visible: !Platform.osMacOS
    }
    DialogLoader {
        id: resetDialog

        sourceComponent: DialogAlert {
            id: alert

            description.text: I18n.dTr("setting", "tr_reset_dialog_description")
            objectName: "WindowAdvancedSettings reset dialog"
            title.text: I18n.dTr("setting", "tr_reset_dialog_title")

            Button {
                objectName: "WindowAdvancedSettings reset cancel"
                parent: alert.dialogActions.primaryRow
                text: I18n.dTr("control", "tr_cancel")

                onClicked: resetDialog.close()
            }
            ButtonDanger {
                objectName: "WindowAdvancedSettings reset restart"
                parent: alert.dialogActions.primaryRow
                text: I18n.dTr("control", "tr_restart")

                onClicked: App.resetSettings()
            }
        }
    }
}
