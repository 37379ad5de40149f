import QtQuick
import Zentra
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The general page: language, update channel, notification sounds and the
// general switches.
SettingsBase {
    id: root

    readonly property alias languageSelect: languageSelectItem
    readonly property alias updateChannelSelect: updateChannelSelectItem

    Component.onCompleted: languageSelectItem.forceActiveFocus()

    UILanguageModel {
        id: languages
    }
    NotificationLevelModel {
        id: notificationLevels
    }

    Text {
        parent: root.leftColumn
        text: I18n.dTr("setting", "tr_language")
    }
    Select {
        id: languageSelectItem

        Accessible.name: I18n.dTr("setting", "tr_language")
        leadingIcon.source: Icons.iconLanguage
        objectName: "SettingsGeneral language"
        parent: root.leftColumn
        // (A code without a catalogue leaves the interface in English: the select names English then.)
        readonly property string languageInForce: {
            const code = App.coreSettings.setting("Language").value;
            for (let i = 0; i < languages.count; ++i) {
                if (languages.get(i).code === code)
                    return code;
            }
            return "en";
        }

        text: {
            for (let i = 0; i < languages.count; ++i) {
                if (languages.get(i).code === languageInForce)
                    return languages.get(i).name() + App.languageChangeMarker;
            }
            return "";
        }
        width: root.leftColumn.width

        Repeater {
            model: languages.count

            ListItemSelectMenuSingleLine {
                required property int index

                checked: languageSelectItem.languageInForce === languages.get(index).code
                text: languages.get(index).name() + App.languageChangeMarker

                onClicked: App.coreSettings.setting("Language").value = languages.get(index).code
            }
        }
    }
    Text {
        parent: root.leftColumn
        text: I18n.dTr("setting", "tr_update_channel")
    }
    Select {
        id: updateChannelSelectItem

        Accessible.name: I18n.dTr("setting", "tr_update_channel")
        enabled: App.specialDeployChannel === "" && App.updatesAllowed
        leadingIcon.source: Icons.iconUpdate
        objectName: "SettingsGeneral update channel"
        parent: root.leftColumn
        text: {
            if (App.specialDeployChannel !== "")
                return App.specialDeployChannel;
            if (!App.updatesAllowed)
                return I18n.dTr("setting", "tr_updates_disabled");
            return App.deployChannelModel.translateName(App.deployChannel) + App.languageChangeMarker;
        }
        width: root.leftColumn.width

        Repeater {
            model: App.deployChannelModel

            ListItemSelectMenuSingleLine {
                required property var model

                checked: App.deployChannel === model.display
                text: App.deployChannelModel.translateName(model.display) + App.languageChangeMarker

                onClicked: App.deployChannel = model.display
            }
        }
    }
    Text {
        parent: root.rightColumn
        text: I18n.dTr("setting", "tr_notifications_title")
    }
    Select {
        Accessible.name: I18n.dTr("setting", "tr_notifications_title")
        leadingIcon.source: app.settings.notificationStyle.value === NotificationLevelModel.Off
                            ? Icons.iconNotificationsOff : Icons.iconNotificationsActive
        objectName: "SettingsGeneral notifications"
        parent: root.rightColumn
        text: {
            for (let i = 0; i < notificationLevels.count; ++i) {
                if (notificationLevels.get(i).style() === app.settings.notificationStyle.value)
                    return notificationLevels.get(i).name() + App.languageChangeMarker;
            }
            return "";
        }
        width: root.rightColumn.width

        Repeater {
            model: notificationLevels.count

            ListItemSelectMenuSingleLine {
                required property int index

                checked: notificationLevels.get(index).style() === app.settings.notificationStyle.value
                text: notificationLevels.get(index).name() + App.languageChangeMarker

                onClicked: app.settings.notificationStyle.value = notificationLevels.get(index).style()
            }
        }
    }
    CheckBox {
        objectName: "SettingsGeneral mini window"
        parent: root.bottomLeft
        remoteChecked: app.settings.enableMiniWindowOnAppMinimize.value
        text: I18n.dTr("setting", "tr_show_mini_window_if_minimized")
        visible: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureMiniWindowAvailable

        onWantsToggle: app.settings.enableMiniWindowOnAppMinimize.value = !app.settings.enableMiniWindowOnAppMinimize.value
    }
    CheckBox {
        objectName: "SettingsGeneral experimental"
        parent: root.bottomLeft
        remoteChecked: app.settings.experimentalFeatures.value
        text: I18n.dTr("setting", "tr_enable_experimental_features")

        onWantsToggle: app.settings.experimentalFeatures.value = !app.settings.experimentalFeatures.value
    }
    // The autostart box exists on Windows only.
    Loader {
        active: Platform.osWindows
        parent: root.bottomLeft
        visible: active

        sourceComponent: CheckBox {
            objectName: "SettingsGeneral autostart"
            remoteChecked: App.systemUtilities.launchOnSystemStartup === true
            text: I18n.dTr("setting", "tr_autostart")

            onWantsToggle: App.systemUtilities.launchOnSystemStartup = !App.systemUtilities.launchOnSystemStartup
        }
    }
}
