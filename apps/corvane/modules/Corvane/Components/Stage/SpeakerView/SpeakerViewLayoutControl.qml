import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit

// The switch of the speaker view between the speaker and the shared content,
// with a drop-down to pick the shared content. It only reports the click; the
// speaker view keeps the choice.
Row {
    id: root

    enum Type {
        TypeSpeaker,
        TypeMedia
    }

    property int layoutType: SpeakerViewLayoutControl.TypeSpeaker

    signal clicked(int type)

    spacing: DesignTokens.sizeSpacingXxSmall

    ScreenBreakpointHelper {
        id: breakpoints
    }
    SpeakerViewLayoutButton {
        compact: breakpoints.widthBelowSM
        icon.name: Icons.iconBackgroundBlur
        objectName: "SpeakerViewLayoutControl speaker"
        selected: root.layoutType === SpeakerViewLayoutControl.TypeSpeaker
        text: I18n.dTr("control", "tr_speaker")

        onClicked: root.clicked(SpeakerViewLayoutControl.TypeSpeaker)
    }
    SpeakerViewLayoutButton {
        compact: breakpoints.widthBelowSM
        icon.name: Icons.iconSharedMedia
        objectName: "SpeakerViewLayoutControl media"
        selected: root.layoutType === SpeakerViewLayoutControl.TypeMedia
        text: I18n.dTr("control", "tr_content")

        onClicked: root.clicked(SpeakerViewLayoutControl.TypeMedia)
    }
    ButtonRound {
        id: dropDown

        flat: true
        icon.name: Icons.iconArrowDropDown
        objectName: "SpeakerViewLayoutControl drop-down"
        radius: size / 2
        size: DesignTokens.sizeHeightButtonLarge
        text: I18n.dTr("control", "tr_select_shared_content")
        visible: root.layoutType === SpeakerViewLayoutControl.TypeMedia && !!app.userMediaSelector
                 && app.userMediaSelector.mediaCount > 1

        onClicked: mediaMenu.toggle()

        SelectMenuMedia {
            id: mediaMenu

            objectName: "SpeakerViewLayoutControl media menu"
        }
    }
}
