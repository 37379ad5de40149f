import QtQuick
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The audio device choice in a pop-up window: the headset pairs, microphones
// or speakers under tabs, their options below, the custom-setup row, and an
// empty state while no audio device exists. A pick leaves the window open;
// its going away stops the test tone.
WindowMenuPopup {
    id: root

    readonly property alias controller: controllerObject

    name: I18n.dTr("window", "tr_name_audio_device_options")
    objectName: "WindowMenuPopupSelectAudioDeviceOptions"
    preferredHeight: Math.ceil(panel.implicitHeight)
    preferredWidth: DesignTokens.sizeWidthContextMenuXLarge

    Component.onDestruction: App.audioDeviceManager.playTestSound = false

    PanelWindowMenuPopup {
        id: panel

        maximumAutoHeight: root.maxHeight

        backgroundLayer: EmptyStateAudioDeviceSelect {
            id: emptyStateItem
        }
        footer: FooterAudioDeviceSelect {
            id: footerItem
        }
        header: HeaderAudioDeviceSelect {
            id: headerItem
        }

        ListView {
            id: list

            boundsBehavior: Flickable.StopAtBounds
            bottomMargin: DesignTokens.sizeSpacingXSmall
            clip: true
            delegate: controllerObject.delegate
            height: Math.min(contentHeight + topMargin + bottomMargin, panel.maximumContentHeight)
            interactive: contentHeight + topMargin + bottomMargin > height
            model: controllerObject.model
            objectName: "WindowMenuPopupSelectAudioDeviceOptions list"
            topMargin: DesignTokens.sizeSpacingXSmall
            width: parent ? parent.width : 0
        }
        ListItemAudioDeviceSelectCustomSetup {
            id: customSetupItem
        }
    }
    UIControllerAudioDeviceSelect {
        id: controllerObject

        customSetupItem: customSetupItem
        emptyState: emptyStateItem
        footer: footerItem
        header: headerItem
    }
}
