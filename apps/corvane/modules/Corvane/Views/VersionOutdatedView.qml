import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit
import Corvane.Util

// The backend no longer accepts this version: the download page and the
// support centre, and no way onwards. The client stays here until a newer
// version replaces it.
PanelAppStateView {
    id: root

    logo.visible: true
    objectName: "VersionOutdatedView"

    BaseAppStateErrorContent {
        id: content

        description.text: I18n.dTr("roomerror", "tr_version_outdated_desc")
        icon.source: Icons.iconWarning
        infoDescription.text: I18n.dTr("control", "tr_need_help")
        infoTextLink.linkText: I18n.dTr("control", "tr_open_support_center")
        objectName: "VersionOutdatedView content"
        primaryButton.objectName: "VersionOutdatedView download button"
        primaryButton.text: I18n.dTr("control", "tr_get_new_version")
        title.text: I18n.dTr("roomerror", "tr_version_outdated_title")

        Connections {
            function onClicked() {
                ExternalLink.downloads();
            }

            target: content.primaryButton
        }
        Connections {
            function onClicked() {
                ExternalLink.supportCenter("");
            }

            target: content.infoTextLink
        }
    }
}
