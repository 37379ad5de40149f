import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.UIKit

// "Camera Device Survey": opens the camera survey in the browser. Offered on
// Windows only, where surveys are available.
ListItemTwoLine {
    contentLeftMargin: 0
    description: I18n.dTr("setting", "tr_camera_device_survey_description")
    interactive: true
    isLinkToExternal: true
    objectName: "ListItemEnterCameraDeviceSurvey"
    text: I18n.dTr("setting", "tr_camera_device_survey")
    visible: Platform.osWindows && !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureUserSurveyAvailable === true
    width: parent ? parent.width : implicitWidth

    primary.children: IconListItem {
        anchors.centerIn: parent
        name: Icons.iconVideocam
    }
    secondary.children: IconListItem {
        anchors.verticalCenter: parent.verticalCenter
        name: Icons.iconOpenInNew
    }

    onClicked: app.userSurvey.openCameraDeviceSurvey()
}
