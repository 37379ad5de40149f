import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The settings' root page: the entries of every other settings page, the
// update channel outside production builds, the dark theme, the speaker
// volume and, where several windows exist, "Show all settings" at the bottom.
ListSubView {
    id: root

    // Whether the rows overflow the page; the footer shows its divider then.
    property bool listItemCanScroll: false
    // Production builds offer no choice of update channel here.
    property bool productionBuild: App.appInfo.buildEnv === BuildEnv.Production

    signal goToAccessibilitySettings
    signal goToAudioSettings
    signal goToDeveloperSettings
    signal goToFeaturePreviews
    signal goToGeneralSettings
    signal goToNewsFeed
    signal goToVideoSettings

    objectName: "ListSubViewSettings"
    showFooter: Platform.osSupportsMultiWindow
    showHeader: false
    title: I18n.dTr("setting", "tr_settings")

    footer: Item {
        implicitHeight: DesignTokens.sizeHeightListItemMedium
        objectName: "ListSubViewSettings footer"
        width: parent ? parent.width : 0

        DividerFullBleed {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            objectName: "ListSubViewSettings footer divider"
            visible: root.listItemCanScroll
        }
        Button {
            anchors.centerIn: parent
            height: DesignTokens.sizeHeightButtonLarge
            objectName: "ListSubViewSettings show all settings"
            preferredWidth: Math.min(DesignTokens.sizeWidthButtonMinWidthXLarge, parent.width)
            text: I18n.dTr("setting", "tr_open_settings")

            onClicked: app.helpers.showAdvancedSettings()
        }
    }

    ListItemColumn {
        id: column

        bottomPadding: DesignTokens.sizeSpacingXSmall
        objectName: "ListSubViewSettings rows"
        topPadding: DesignTokens.sizeSpacingXSmall

        Binding {
            property: "listItemCanScroll"
            target: root
            value: column.contentHeight > column.height
        }
        ListItemEnterSubviewAudioSettings {}
        ListItemEnterSubviewVideoSettings {}
        ListDivider {}
        ListItemEnterSubViewGeneralSettings {
            onClicked: root.goToGeneralSettings()
        }
        ListItemEnterSubviewAccessibility {
            onClicked: root.goToAccessibilitySettings()
        }
        ListItemEnterSubViewFeaturePreviews {
            onClicked: root.goToFeaturePreviews()
        }
        ListItemEnterSubViewNewsFeed {
            onClicked: root.goToNewsFeed()
        }
        ListItemEnterSubViewDeveloperSettings {
            onClicked: root.goToDeveloperSettings()
        }
        ListItemUpdateChannel {
            visible: !root.productionBuild && !!app.uiFeatureAccessManager
                     && app.uiFeatureAccessManager.featureUpdateChannelsAvailable === true
        }
        ListDivider {}
        ListItemSwitchDarkTheme {}
        SliderSpeakerVolume {}
        ListDivider {
            visible: cameraSurvey.visible
        }
        ListItemEnterCameraDeviceSurvey {
            id: cameraSurvey
        }
    }
}
