import QtQuick
import Corvane.Components
import Corvane.Components.StageCapture
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The capture settings page of the picture size and frame rate. It is hidden
// while a capture runs, since size and rate are fixed for its whole length.
ListSubView {
    id: root

    property var stageCapture: typeof app !== "undefined" && app ? app.stageCapture : null
    readonly property var settings: stageCapture ? stageCapture.settings : null

    autoSizeHeight: true
    preferredHeaderHeight: DesignTokens.sizeHeightListItemSmall
    title: I18n.dTr("recording", "tr_capture_quality")
    visible: !!stageCapture && !stageCapture.isCasting

    Column {
        spacing: 1
        topPadding: DesignTokens.sizeSpacingXSmall
        width: parent ? parent.width : 0

        Repeater {
            model: StageCaptureQualityModel {
            }

            ListItemSelectMenuRadioButton {
                // The row's roles; "width" and "height" would hide the item's own.
                required property var model

                checked: !!root.settings && Number(root.settings.captureWidth.value) === model.width
                         && Number(root.settings.captureHeight.value) === model.height
                         && Number(root.settings.captureFrameRate.value) === model.frameRate
                objectName: "qualityItem_" + model.width + "x" + model.height + "@" + model.frameRate
                text: model.name()
                visible: model.frameRate <= 60 || App.devMode

                onClicked: {
                    root.settings.captureWidth.value = model.width;
                    root.settings.captureHeight.value = model.height;
                    root.settings.captureFrameRate.value = model.frameRate;
                }
            }
        }
    }
}
