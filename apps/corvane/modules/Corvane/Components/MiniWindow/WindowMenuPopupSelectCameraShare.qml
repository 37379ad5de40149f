import QtQuick
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit

// Who sees the camera, in a pop-up window; a choice closes it.
WindowMenuPopup {
    id: root

    name: I18n.dTr("window", "tr_name_camera_share_options")
    objectName: "WindowMenuPopupSelectCameraShare"
    preferredHeight: Math.ceil(panel.implicitHeight)
    preferredWidth: 280

    PanelWindowMenuPopup {
        id: panel

        maximumAutoHeight: root.maxHeight

        Column {
            bottomPadding: DesignTokens.sizeSpacingXSmall
            topPadding: DesignTokens.sizeSpacingXSmall
            width: parent ? parent.width : 0

            ColumnFaceCameraShareOptions {
                objectName: "WindowMenuPopupSelectCameraShare options"
                width: parent.width

                onItemSelected: root.close()
            }
        }
    }
}
