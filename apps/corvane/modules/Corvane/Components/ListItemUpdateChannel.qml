import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// "Update channel": one radio row per deploy channel this installation may
// use. A channel fixed for this installation, or updates switched off,
// disable the row, which then names that channel or says so.
ListItemAccordion {
    id: root

    readonly property bool selectable: App.specialDeployChannel === "" && App.updatesAllowed === true

    description: selectable ? App.deployChannelModel.translateName(App.deployChannel) + App.languageChangeMarker : ""
    enabled: selectable
    icon.name: Icons.iconUpdate
    objectName: "ListItemUpdateChannel"
    text: {
        if (App.specialDeployChannel !== "")
            return App.specialDeployChannel;
        if (App.updatesAllowed !== true)
            return I18n.dTr("setting", "tr_updates_disabled");
        return I18n.dTr("setting", "tr_update_channel");
    }
    visible: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureUpdateChannelsAvailable === true
    width: parent ? parent.width : 0

    Repeater {
        model: root.selectable ? App.deployChannelModel : null

        ListItemAccordionRadioButton {
            required property var model

            checked: App.deployChannel === model.display
            contentLeftMargin: 0
            multilineText: false
            objectName: "ListItemUpdateChannel " + App.deployChannelModel.name(model.display)
            preferredHeight: DesignTokens.sizeHeightListItemXSmall
            text: App.deployChannelModel.translateName(model.display) + App.languageChangeMarker
            width: parent ? parent.width : 0

            onClicked: App.deployChannel = model.display
        }
    }
}
