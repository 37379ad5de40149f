import QtQuick
import Zentra
import QtQuick.Controls as QQC
import Corvane.Assets.Icons
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// The mini window's two chips at the top right: the speaker or gallery
// layout, and the shared content, which shows a share or picks one of several
// from a pop-up window.
Row {
    id: root

    property bool displayLayoutSelector: true
    readonly property bool hasOpenDialogs: sharedMediaPopup.isOpen
    property bool mediaIsShown: false
    readonly property alias layoutChip: layoutChipItem
    // (A QScreen: the holding window's, or the primary one for a window that tells none.)
    readonly property var screen: screenOf(root.Window.window)
    readonly property alias sharedMediaChip: sharedMediaChipItem
    readonly property alias sharedMediaPopupLoader: sharedMediaPopup
    property var userMediaSelector: null

    // (Untyped: the window's type description lacks its screen.)
    function screenOf(window) {
        return window && window.screen ? window.screen : ZentraUtils.primaryScreen;
    }

    objectName: "MiniWindowControls"
    spacing: DesignTokens.sizeSpacingXSmall

    QtObject {
        id: internal

        readonly property int mediaCount: !!root.userMediaSelector && !!root.userMediaSelector.model
                                          ? Math.max(0, root.userMediaSelector.model.size) : 0
        readonly property bool speakerLayout: !app.settings || app.settings.miniWindowStageLayout.value !== StageLayout.GalleryView
    }
    component MiniChip: ToolMenuChip {
        Accessible.name: text
        QQC.ToolTip.text: text
        backdropRectangle.border.color: DesignTokens.colorBackgroundDividerBase
        backdropRectangle.border.width: 1
        backdropRectangle.color: DesignTokens.darkTheme ? DesignTokens.colorBackgroundBase : DesignTokens.colorBackgroundPanelBase
        backdropRectangle.visible: true
        flat: true
        icon.height: DesignTokens.sizeIconXSmall
        icon.width: DesignTokens.sizeIconXSmall
        implicitHeight: DesignTokens.sizeHeightChipSmall
        type: ComponentStyle.ButtonType.Accent
    }
    MiniChip {
        id: layoutChipItem

        display: QQC.AbstractButton.IconOnly
        icon.name: internal.speakerLayout ? Icons.iconGalleryViewVariant : Icons.iconSpeakerViewVariant
        objectName: "MiniWindowControls layout"
        show: root.displayLayoutSelector && !root.mediaIsShown
        text: internal.speakerLayout ? I18n.dTr("control", "tr_switch_to_gallery_view")
                                     : I18n.dTr("control", "tr_switch_to_speaker_view")

        onClicked: app.settings.miniWindowStageLayout.value = internal.speakerLayout ? StageLayout.GalleryView
                                                                                    : StageLayout.SpeakerView
    }
    MiniChip {
        id: sharedMediaChipItem

        Accessible.name: QQC.ToolTip.text
        QQC.ToolTip.text: internal.mediaCount > 1 ? I18n.dTr("control", "tr_select_shared_content")
                                                  : I18n.dTr("control", "tr_show_shared_content")
        icon.name: Icons.iconSharedMedia
        objectName: "MiniWindowControls shared content"
        remoteChecked: root.mediaIsShown
        show: internal.mediaCount > 0
        spacing: DesignTokens.sizeSpacingXxSmall
        text: String(internal.mediaCount)

        onClicked: {
            const selector = root.userMediaSelector;
            if (!selector)
                return;
            if (internal.mediaCount < 2) {
                if (selector.selectedUser)
                    selector.deselectUser();
                else
                    selector.selectIndex(0);
                return;
            }
            sharedMediaPopup.toggle();
        }
    }
    WindowMenuPopupLoader {
        id: sharedMediaPopup

        objectName: "MiniWindowControls shared media popup"
        visible: false

        sourceComponent: WindowMenuPopupSelectSharedMedia {
            parentScreen: root.screen
            targetItem: sharedMediaChipItem
            userMediaSelector: root.userMediaSelector

            onItemSelected: sharedMediaPopup.close()
        }
    }
}
