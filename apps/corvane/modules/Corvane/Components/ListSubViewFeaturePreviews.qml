import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// "Feature preview": features still being tried out. A preview is offered
// where it is available; one switched on stays listed, so that it can be
// switched off again.
ListSubView {
    id: root

    objectName: "ListSubViewFeaturePreviews"
    title: I18n.dTr("setting", "tr_feature_previews")

    ListItemColumn {
        bottomPadding: DesignTokens.sizeSpacingXSmall
        objectName: "ListSubViewFeaturePreviews rows"
        topPadding: DesignTokens.sizeSpacingXSmall

        ListCategory {
            text: I18n.dTr("setting", "tr_about_feature_previews_title")
        }
        Text {
            color: DesignTokens.colorFontSecondary
            leftPadding: DesignTokens.sizeSpacingSmall
            objectName: "ListSubViewFeaturePreviews about"
            rightPadding: DesignTokens.sizeSpacingSmall
            size: DesignTokens.sizeFontSmall
            text: I18n.dTr("setting", "tr_about_feature_previews_text")
            textFormat: Text.PlainText
            width: parent ? parent.width : 0
            wrapMode: Text.Wrap
        }
        SpacingSmall {}
        ListDivider {}
        ListItemPreviewFeature {
            availableOnPlatform: MLProcessingInfo.mlProcessingAvailable === true
            checked: available && app.settings.enableNextGenVirtualBackground.value === true
            description: I18n.dTr("setting", "tr_next_gen_virtual_backgrounds_description")
            icon.name: Icons.iconBackgroundBlur
            objectName: "ListSubViewFeaturePreviews virtual backgrounds"
            text: I18n.dTr("setting", "tr_next_gen_virtual_backgrounds")

            onClicked: app.settings.enableNextGenVirtualBackground.value = !(app.settings.enableNextGenVirtualBackground.value === true)
        }
        ListItemPreviewFeature {
            checked: app.settings.enablePlatformRoomListTreeViewFeaturePreview.value === true
            description: I18n.dTr("setting", "tr_platform_roomlist_tree_view_description")
            icon.name: Icons.iconFileTree
            objectName: "ListSubViewFeaturePreviews room list tree"
            text: I18n.dTr("setting", "tr_platform_roomlist_tree_view")

            onClicked: app.settings.enablePlatformRoomListTreeViewFeaturePreview.value = !(app.settings.enablePlatformRoomListTreeViewFeaturePreview.value === true)
        }
        ListItemPreviewFeature {
            availableOnPlatform: !!app.video && !!app.video.screenCapture && app.video.screenCapture.isAudioCaptureAvailable === true
            checked: app.settings.macScreenShareWithAudio.value === true
            description: I18n.dTr("setting", "tr_mac_screen_share_with_audio_description")
            icon.name: Icons.iconApplicationSound
            objectName: "ListSubViewFeaturePreviews screen sharing with sound"
            text: I18n.dTr("setting", "tr_mac_screen_share_with_audio")

            onClicked: app.settings.macScreenShareWithAudio.value = !(app.settings.macScreenShareWithAudio.value === true)
        }
    }

    // A preview's row: offered where it is available, and kept while it is on.
    component ListItemPreviewFeature: ListItemSwitch {
        readonly property bool available: availableOnPlatform && (availableForPublicTesting || (App.devMode && availableForDevTesting))
        property bool availableForDevTesting: true
        property bool availableForPublicTesting: true
        property bool availableOnPlatform: true
        readonly property bool show: checked || available

        visible: show
        width: parent ? parent.width : 0
    }
}
