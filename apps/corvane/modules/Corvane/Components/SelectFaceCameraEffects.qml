import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The camera effects drop-down of the quick setup. Where the learned filter
// runs it shows the virtual background selector; where only the plain blur is
// available it lists the blur effects, with the focus area's slider while a
// blur is chosen; below them the mirror switch.
SelectDeviceBase {
    id: root

    readonly property var virtualBackground: app.video ? app.video.faceVideoVirtualBackground : null
    readonly property bool blurAvailable: !!virtualBackground && virtualBackground.cameraBackgroundBlurAvailable === true
    readonly property bool useLegacySelection: blurAvailable && virtualBackground.nextGenBackgroundBlurAvailable !== true
    // The blur mode is not Off (0).
    readonly property bool blurChosen: Number(app.settings.faceVideoBlurMode.value) !== 0

    description: I18n.dTr("setting", "tr_camera_effects")
    leadingIcon.source: Icons.iconBackgroundBlur
    objectName: "SelectFaceCameraEffects"
    selectMenu.behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.RightOrBottom
    selectMenu.model: useLegacySelection ? virtualBackground.model : null
    text: useLegacySelection ? I18n.dTr("setting", "tr_camera_effects") : I18n.dTr("setting", "tr_virtual_backgrounds")
    visible: Platform.deviceDesktop && PlatformUIFeatures.faceCameraEffectsSelectionSupport

    selectMenu.delegate: ListItemSelectMenuRadioButton {
        required property var modelData

        checked: Number(app.settings.faceVideoBlurMode.value) === modelData.value()
        text: root.virtualBackground ? root.virtualBackground.localizedEffectName(modelData.value()) : ""
        visible: modelData.visible()
        width: parent ? parent.width : implicitWidth

        onClicked: app.settings.faceVideoBlurMode.value = modelData.value()
    }
    selectMenu.extraItemsTop: ListCategory {
        text: I18n.dTr("setting", "tr_background_blur")
        visible: root.useLegacySelection
        width: parent ? parent.width : 0
    }
    // (The lint cannot follow the menu's alias of its bottom column's children.)
    // qmllint disable property
    selectMenu.extraItemsBottom: [
        ListItemVirtualBackgroundSelector {
            // A centred pop-up has the room to show every tile.
            maximumContentHeight: root.selectMenu.behavior.currentStyle === ZentraControls.DialogBehavior.PopupCentered
                                  ? Infinity : 280
            width: parent ? parent.width : 0
        },
        Column {
            objectName: "SelectFaceCameraEffects focus area"
            visible: root.useLegacySelection && root.blurChosen
            width: parent ? parent.width : 0

            ListDivider {}
            ListCategory {
                contentRightMargin: 0
                primaryText.visible: !primaryText.truncated
                text: I18n.dTr("setting", "tr_background_blur_size")
                width: parent.width
            }
            ListItemBlurRadiusSlider {
                contentVerticalPadding: DesignTokens.sizeSpacingXxxSmall
                preferredHeight: DesignTokens.sizeHeightListItemXxSmall
                width: parent.width
            }
            SpacingXSmall {}
        },
        ListDivider {
            id: mirrorDivider

            visible: root.blurAvailable
        },
        SpacingXSmall {
            visible: !mirrorDivider.visible
        },
        ListItemSwitchMirrorLocalVideo {
            preferredHeight: DesignTokens.sizeHeightListItemXxSmall
        }
    ]
    // qmllint enable property
}
