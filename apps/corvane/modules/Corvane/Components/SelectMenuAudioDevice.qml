import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The audio device menu: headset pairs, microphones or speakers under tabs,
// the options of the shown kind below, and an empty state while no audio
// device exists. Its controller decides which list shows and what a pick does;
// a pick leaves the menu open. Closing it stops the test tone.
SelectMenu {
    id: root

    readonly property alias controller: controllerObject

    behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.RightOrBottom
    behavior.attached.horizontalStrategy: ZentraControls.DialogStyleAttached.Push
    behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.RightOrBottom
    behavior.attached.verticalStrategy: ZentraControls.DialogStyleAttached.Strict
    behavior.attached.visuallyAttach: false
    behavior.preferredStylePhone: ZentraControls.DialogBehavior.PopupCentered
    behavior.preferredStyleTablet: behavior.preferredStyleDesktop
    closeOnSelect: false
    delegate: controllerObject.delegate
    enableBottomFadeout: false
    enableTopPadding: false
    model: controllerObject.model
    objectName: "SelectMenuAudioDevice"
    panel.maximumAutoHeight: behavior.currentStyle === ZentraControls.DialogBehavior.PopupCentered ? popupMaxHeight : 512
    preferredWidth: DesignTokens.sizeWidthContextMenuXLarge

    footer: FooterAudioDeviceSelect {
        id: footerItem
    }
    header: HeaderAudioDeviceSelect {
        id: headerItem
    }
    panel.backgroundLayer: EmptyStateAudioDeviceSelect {
        id: emptyStateItem
    }

    ListItemAudioDeviceSelectCustomSetup {
        id: customSetupItem
    }

    Connections {
        function onClosed() {
            App.audioDeviceManager.playTestSound = false;
        }

        target: root.popup
    }
    UIControllerAudioDeviceSelect {
        id: controllerObject

        customSetupItem: customSetupItem
        emptyState: emptyStateItem
        footer: footerItem
        header: headerItem
    }
}
