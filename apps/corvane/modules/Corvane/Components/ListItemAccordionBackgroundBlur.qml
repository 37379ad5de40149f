import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The plain background blur: one radio row per offered effect.
ListItemAccordion {
    id: root

    readonly property var background: app.video.faceVideoVirtualBackground

    description: background ? background.localizedEffectName(background.blurMode) : ""
    icon.name: Icons.iconBackgroundBlur
    objectName: "ListItemAccordionBackgroundBlur"
    text: I18n.dTr("setting", "tr_category_background_blur")
    width: parent ? parent.width : 0

    Repeater {
        model: root.background ? root.background.model : []

        ListItemAccordionRadioButton {
            required property var modelData

            checked: root.background.blurMode === modelData.value()
            multilineText: false
            objectName: "ListItemAccordionBackgroundBlur effect " + modelData.value()
            text: root.background.localizedEffectName(modelData.value())
            visible: modelData.visible()
            width: parent ? parent.width : 0

            onClicked: app.settings.faceVideoBlurMode.value = modelData.value()
        }
    }
}
