import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.UIKit
import ruzazu

// The hand and the reactions: a click, a right-click or the Menu key open the
// reaction menu. Shown while the application puts the reactions into the main
// menu (otherwise the status row offers them), disabled during a coffee break.
ButtonStagePrimaryMenu {
    id: root

    readonly property bool handRaised: !!app.selfUser && app.selfUser.handState === UserHandState.Raised
    readonly property alias reactionMenu: menu

    actionAvailable: !!app.settings && app.settings.showReactionControlInMainMenu.value === true
                     && !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureHandRaiseAvailable === true
    buttonEnabled: !(App.clientService && App.clientService.coffeeBreak)
    icon.name: Icons.iconHandFrontRight
    objectName: "ButtonMenuReact"
    remoteChecked: handRaised
    style: ButtonMenu.Style.Warning
    text: handRaised ? I18n.dTr("control", "tr_lower_hand_and_reactions") : I18n.dTr("control", "tr_raise_hand_and_reactions")

    Keys.onMenuPressed: menu.toggle()
    onClicked: menu.toggle()

    ZentraControls.RightClickArea {
        anchors.fill: parent

        onClicked: menu.toggle()
    }
    DialogLoader {
        id: menu

        objectName: "ButtonMenuReact menu"

        sourceComponent: SelectMenuReaction {
            id: reactionMenuItem

            Component.onCompleted: placement.place(reactionMenuItem)
        }
    }
    StageMenuPlacement {
        id: placement

        button: root.button
    }
}
