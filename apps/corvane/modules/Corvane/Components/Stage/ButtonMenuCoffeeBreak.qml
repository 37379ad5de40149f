import QtQuick
import Zentra
import Corvane
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// Takes or ends a coffee break. On Android a second switch waits a second.
ButtonStagePrimaryMenu {
    id: root

    readonly property alias delayTimer: delay

    accessibleName: I18n.dTr("control", "tr_coffee_break")
    actionAvailable: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureCoffeeBreakAvailable === true
    buttonEnabled: !delay.running
    icon.name: Icons.iconFreeBreakfast
    objectName: "ButtonMenuCoffeeBreak"
    remoteChecked: buttonEnabled && !!App.clientService && App.clientService.coffeeBreak === true
    shortcut: UserShortcuts.coffeeBreakToggle
    style: ButtonMenu.Style.Warning
    text: tooltipText
    tooltipText: remoteChecked ? I18n.dTr("tooltip", "tr_end_break") : I18n.dTr("tooltip", "tr_take_break")

    onClicked: {
        App.clientService.coffeeBreak = !App.clientService.coffeeBreak;
        if (Platform.osAndroid)
            delay.restart();
    }

    Timer {
        id: delay

        interval: 1000
    }
}
