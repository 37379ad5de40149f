import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The accessibility page: the interface and the chat font sizes.
SettingsBase {
    id: root

    Component.onCompleted: interfaceSelect.forceActiveFocus()

    FontScaleModelChat {
        id: chatScales
    }

    Text {
        parent: root.leftColumn
        text: I18n.dTr("setting", "tr_font_size_interface")
    }
    Select {
        id: interfaceSelect

        readonly property var scales: app.fontScaleModelInterface

        Accessible.name: I18n.dTr("setting", "tr_font_size_interface")
        objectName: "SettingsAccessibility interface font"
        parent: root.leftColumn
        text: {
            for (let i = 0; i < scales.count; ++i) {
                if (scales.get(i).value === app.settings.fontScaleFactor.value)
                    return scales.get(i).getName() + App.languageChangeMarker;
            }
            return "";
        }
        width: root.leftColumn.width

        Repeater {
            model: interfaceSelect.scales.count

            ListItemSelectMenuSingleLine {
                required property int index

                checked: interfaceSelect.scales.get(index).value === app.settings.fontScaleFactor.value
                text: interfaceSelect.scales.get(index).getName() + App.languageChangeMarker

                onClicked: app.settings.fontScaleFactor.value = interfaceSelect.scales.get(index).value
            }
        }
    }
    Text {
        parent: root.rightColumn
        text: I18n.dTr("setting", "tr_font_size_chat")
    }
    Select {
        Accessible.name: I18n.dTr("setting", "tr_font_size_chat")
        objectName: "SettingsAccessibility chat font"
        parent: root.rightColumn
        text: {
            for (let i = 0; i < chatScales.count; ++i) {
                if (chatScales.get(i).value === app.settings.fontScaleFactorChat.value)
                    return chatScales.get(i).getName() + App.languageChangeMarker;
            }
            return "";
        }
        width: root.rightColumn.width

        Repeater {
            model: chatScales.count

            ListItemSelectMenuSingleLine {
                required property int index

                checked: chatScales.get(index).value === app.settings.fontScaleFactorChat.value
                text: chatScales.get(index).getName() + App.languageChangeMarker

                onClicked: app.settings.fontScaleFactorChat.value = chatScales.get(index).value
            }
        }
    }
}
