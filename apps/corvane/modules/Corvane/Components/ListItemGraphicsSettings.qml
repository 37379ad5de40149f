import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// "Graphics settings": the render back end, vertical synchronisation and the
// compatibility mode (each taking effect at the next start, which a notice
// says once one of them has changed) and the frame-rate monitor.
ListItemAccordion {
    id: root

    // The back end last chosen here; stays checked though it is not yet in use.
    property string chosenBackend: ""
    property bool hasChosenBackend: false
    property bool restartNeeded: false

    icon.name: Icons.iconDisplaySettings
    objectName: "ListItemGraphicsSettings"
    text: I18n.dTr("setting", "tr_graphics_settings")
    visible: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureGraphicsSettingsAvailable === true
    width: parent ? parent.width : 0

    Panel {
        borderColor: DesignTokens.colorBackgroundDividerBase
        borderWidth: 1
        height: restartText.implicitHeight + 2 * DesignTokens.sizeSpacingXSmall
        objectName: "ListItemGraphicsSettings restart notice"
        visible: root.restartNeeded
        width: parent ? parent.width : 0

        contentFixed: Text {
            id: restartText

            anchors.centerIn: parent
            text: I18n.dTr("help", "tr_restart_to_apply_graphics_settings")
            textFormat: Text.PlainText
            weight: DesignTokens.weightFontBold
            width: parent.width - 2 * DesignTokens.sizeSpacingSmall
            wrapMode: Text.Wrap
        }
    }
    ListCategory {
        text: I18n.dTr("setting", "tr_render_backend")
    }
    Repeater {
        model: [
            { "text": I18n.dTr("control", "tr_automatic"), "value": "", "shown": true },
            { "text": "OpenGL", "value": "opengl", "shown": true },
            { "text": "Direct3D 11", "value": "d3d11", "shown": Platform.osWindows },
            { "text": "Direct3D 12", "value": "d3d12", "shown": Platform.osWindows },
            { "text": "Vulkan", "value": "vulkan", "shown": Platform.osLinux || Platform.osWindows || Platform.osAndroid },
            { "text": "Metal", "value": "metal", "shown": Platform.osMacOS || Platform.osIOS }
        ]

        ListItemAccordionRadioButton {
            required property var modelData

            checked: root.hasChosenBackend ? root.chosenBackend === modelData.value
                                           : String(App.renderBackend || "") === modelData.value
            objectName: "ListItemGraphicsSettings backend " + (modelData.value || "auto")
            preferredHeight: DesignTokens.sizeHeightListItemSmall
            text: modelData.text
            visible: modelData.shown
            width: parent ? parent.width : 0

            onClicked: {
                console.info("setting render backend to:", modelData.value);
                App.renderBackend = modelData.value;
                root.chosenBackend = modelData.value;
                root.hasChosenBackend = true;
                root.restartNeeded = true;
            }
        }
    }
    ListDivider {}
    ListItemAccordionCheckBox {
        checked: App.enableVsync === true
        description: I18n.dTr("setting", "tr_graphics_vsync_description")
        objectName: "ListItemGraphicsSettings vsync"
        preferredHeight: DesignTokens.sizeHeightListItemSmall
        text: I18n.dTr("setting", "tr_graphics_vsync")
        visible: Platform.osWindows || Platform.osLinux || Platform.osWasm
        width: parent ? parent.width : 0

        onClicked: {
            App.enableVsync = !(App.enableVsync === true);
            console.info("vsync changed; enabled:", App.enableVsync);
            root.restartNeeded = true;
        }
    }
    ListItemAccordionCheckBox {
        checked: App.legacyBitBltMode === true
        description: I18n.dTr("setting", "tr_graphics_bitblt_description")
        objectName: "ListItemGraphicsSettings bitblt"
        preferredHeight: DesignTokens.sizeHeightListItemSmall
        text: I18n.dTr("setting", "tr_graphics_bitblt")
        visible: Platform.osWindows || Platform.osLinux || Platform.osWasm
        width: parent ? parent.width : 0

        onClicked: {
            App.legacyBitBltMode = !(App.legacyBitBltMode === true);
            console.info("legacy render backend changed; BitBlt:", App.legacyBitBltMode);
            root.restartNeeded = true;
        }
    }
    ListItemAccordionCheckBox {
        checked: app.settings.showFPSOverlay.value === true
        description: I18n.dTr("setting", "tr_graphics_fps_monitor_description")
        objectName: "ListItemGraphicsSettings fps monitor"
        preferredHeight: DesignTokens.sizeHeightListItemSmall
        text: I18n.dTr("setting", "tr_graphics_fps_monitor")
        width: parent ? parent.width : 0

        onClicked: {
            app.settings.showFPSOverlay.value = !(app.settings.showFPSOverlay.value === true);
            console.info("fps overlay changed; enabled:", app.settings.showFPSOverlay.value);
        }
    }
}
