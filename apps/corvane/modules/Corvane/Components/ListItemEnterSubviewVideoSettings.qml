import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The entry of the video settings page: asks the page that holds it to go there.
ListItemEnterSubView {
    id: root

    icon.name: Icons.iconVideocam
    objectName: "ListItemEnterSubviewVideoSettings"
    text: I18n.dTr("setting", "tr_video_settings")
    width: parent ? parent.width : implicitWidth

    onClicked: {
        for (let item = root.parent; item; item = item.parent) {
            if (typeof item.goToVideoSettings === "function") {
                item.goToVideoSettings();
                return;
            }
        }
    }
}
