import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// The accordion "Focus area": the size of the plain blur's sharp centre,
// shown while the plain blur is in use.
ListItemAccordion {
    id: root

    readonly property var background: app.video.faceVideoVirtualBackground
    readonly property alias slider: sliderItem

    icon.name: Icons.iconCenterFocusStrong
    objectName: "ListItemAccordionBackgroundBlurRadius"
    text: I18n.dTr("setting", "tr_background_blur_size")
    visible: !!background && background.cameraBackgroundBlurAvailable && !background.nextGenBackgroundBlurAvailable
             && background.blurMode !== VideoVirtualBackground.Off
    width: parent ? parent.width : 0

    ListItemBlurRadiusSlider {
        id: sliderItem

        width: parent ? parent.width : 0
    }
}
