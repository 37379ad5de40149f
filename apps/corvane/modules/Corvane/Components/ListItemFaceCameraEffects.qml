import QtQuick
import Corvane.UIKit

// The camera effects of the video settings: the virtual backgrounds where the
// learned background filter can run, otherwise the plain blur and its focus area.
Column {
    id: root

    readonly property var background: app.video.faceVideoVirtualBackground
    readonly property alias backgroundBlur: backgroundBlurItem
    readonly property alias backgroundBlurRadius: backgroundBlurRadiusItem
    // The column it sits in, whose spacing it takes.
    readonly property var host: parent
    readonly property alias plainBlur: plainBlurColumn
    readonly property alias virtualBackground: virtualBackgroundItem

    objectName: "ListItemFaceCameraEffects"
    spacing: host && host.spacing !== undefined ? host.spacing : 0
    visible: !!background && background.cameraBackgroundBlurAvailable
    width: parent ? parent.width : 0

    ListItemAccordionVirtualBackground {
        id: virtualBackgroundItem

        visible: !!root.background && root.background.nextGenBackgroundBlurAvailable
    }
    Column {
        id: plainBlurColumn

        spacing: root.spacing
        visible: !!root.background && !root.background.nextGenBackgroundBlurAvailable
        width: root.width

        ListItemAccordionBackgroundBlur {
            id: backgroundBlurItem
        }
        ListItemAccordionBackgroundBlurRadius {
            id: backgroundBlurRadiusItem
        }
    }
}
