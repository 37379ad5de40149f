import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// "Feature settings": reactions and effects, appearance, compatibility, the
// mini window (in a room that allows it) and the upload speed of file sharing
// (where a policy does not turn file sharing off).
ListSubView {
    id: root

    objectName: "ListSubViewGeneralFeatureSettings"
    title: I18n.dTr("setting", "tr_feature_settings")

    ListItemColumn {
        bottomPadding: DesignTokens.sizeSpacingXSmall
        objectName: "ListSubViewGeneralFeatureSettings rows"
        topPadding: DesignTokens.sizeSpacingXSmall

        ListCategory {
            text: I18n.dTr("setting", "tr_category_reactions")
        }
        FeatureSwitch {
            icon.name: Icons.iconHandFrontRight
            description: I18n.dTr("setting", "tr_show_reaction_control_main_menu_description")
            objectName: "ListSubViewGeneralFeatureSettings tr_show_reaction_control_main_menu"
            setting: app.settings.showReactionControlInMainMenu
            text: I18n.dTr("setting", "tr_show_reaction_control_main_menu")
        }
        FeatureSwitch {
            icon.name: Icons.iconSparkles
            description: I18n.dTr("setting", "tr_show_reaction_particles_description")
            objectName: "ListSubViewGeneralFeatureSettings tr_show_reaction_particles"
            setting: app.settings.showUserReactionParticles
            text: I18n.dTr("setting", "tr_show_reaction_particles")
        }
        FeatureSwitch {
            icon.name: Icons.iconPartyPopper
            description: I18n.dTr("setting", "tr_stage_effects_description")
            objectName: "ListSubViewGeneralFeatureSettings tr_stage_effects"
            setting: app.settings.enableStageEffects
            text: I18n.dTr("setting", "tr_stage_effects")
        }
        ListDivider {}
        ListCategory {
            text: I18n.dTr("setting", "tr_category_appearance")
        }
        FeatureSwitch {
            icon.name: Icons.iconStyle
            description: I18n.dTr("setting", "tr_color_code_users_description")
            objectName: "ListSubViewGeneralFeatureSettings tr_color_code_users"
            setting: app.settings.userColorCodes
            text: I18n.dTr("setting", "tr_color_code_users")
        }
        FeatureSwitch {
            icon.name: Icons.iconFreeBreakfast
            description: I18n.dTr("setting", "tr_highlight_on_break_users_description")
            objectName: "ListSubViewGeneralFeatureSettings tr_highlight_on_break_users"
            setting: app.settings.highlightOnBreakUsers
            text: I18n.dTr("setting", "tr_highlight_on_break_users")
        }
        FeatureSwitch {
            icon.name: Icons.iconSpectatorCount
            description: I18n.dTr("setting", "tr_show_spectators_in_user_list_description")
            objectName: "ListSubViewGeneralFeatureSettings tr_show_spectators_in_user_list"
            setting: app.settings.showSpectatorsOnSidebar
            text: I18n.dTr("setting", "tr_show_spectators_in_user_list")
        }
        FeatureSwitch {
            icon.name: Icons.iconLooksOne
            description: I18n.dTr("setting", "tr_speaker_view_show_self_first_description")
            objectName: "ListSubViewGeneralFeatureSettings tr_speaker_view_show_self_first"
            setting: app.settings.speakerViewSortSelfFirst
            text: I18n.dTr("setting", "tr_speaker_view_show_self_first")
        }
        ListDivider {}
        ListCategory {
            text: I18n.dTr("setting", "tr_category_compatibility")
        }
        FeatureSwitch {
            icon.name: Icons.iconExitRoom
            description: I18n.dTr("setting", "tr_legacy_room_leave_ui_description")
            objectName: "ListSubViewGeneralFeatureSettings tr_legacy_room_leave_ui"
            setting: app.settings.legacyRoomLeaveUI
            text: I18n.dTr("setting", "tr_legacy_room_leave_ui")
        }
        FeatureSwitch {
            icon.name: Icons.iconGalleryViewVariant
            description: I18n.dTr("setting", "tr_legacy_video_grid_description")
            objectName: "ListSubViewGeneralFeatureSettings tr_legacy_video_grid"
            setting: app.settings.enableLegacyVideoGrid
            text: I18n.dTr("setting", "tr_legacy_video_grid")
        }
        ListDivider {
            visible: miniWindowSwitch.visible
        }
        ListCategory {
            objectName: "ListSubViewGeneralFeatureSettings application"
            text: I18n.dTr("setting", "tr_category_application")
            visible: miniWindowSwitch.visible
        }
        FeatureSwitch {
            id: miniWindowSwitch

            icon.name: Icons.iconMiniWindowFilled
            description: I18n.dTr("setting", "tr_show_mini_window_if_minimized_description")
            objectName: "ListSubViewGeneralFeatureSettings tr_show_mini_window_if_minimized"
            setting: app.settings.enableMiniWindowOnAppMinimize
            text: I18n.dTr("setting", "tr_show_mini_window_if_minimized")
            visible: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureMiniWindowAvailable === true
        }
        ListDivider {
            visible: uploadSpeed.visible
        }
        ListCategory {
            objectName: "ListSubViewGeneralFeatureSettings file sharing"
            text: I18n.dTr("setting", "tr_category_file_share")
            visible: uploadSpeed.visible
        }
        ListItemAccordion {
            id: uploadSpeed

            // The stored limit, or none where the stored value is not a whole number of bytes.
            readonly property var storedLimit: {
                const setting = app.settingsFileShare ? app.settingsFileShare.uploadSpeedLimit : null;
                const value = setting ? setting.value : undefined;
                return typeof value === "number" && Number.isInteger(value) && value >= 0 ? value : null;
            }

            icon.name: Icons.iconUpload
            objectName: "ListSubViewGeneralFeatureSettings upload speed"
            text: I18n.dTr("setting", "tr_file_share_upload_speed")
            visible: Platform.deviceNativeDesktop && !(App.policyManager && App.policyManager.fileShareDisabled === true)
            width: parent ? parent.width : 0

            Repeater {
                model: [
                    { "text": "1 MB/s", "value": 1048576 },
                    { "text": "3 MB/s", "value": 3145728 },
                    { "text": "5 MB/s", "value": 5242880 },
                    { "text": I18n.dTr("setting", "tr_file_share_upload_speed_unlimited"), "value": 0 }
                ]

                ListItemAccordionRadioButton {
                    required property var modelData

                    checked: uploadSpeed.storedLimit === modelData.value
                    objectName: "ListSubViewGeneralFeatureSettings upload speed " + modelData.value
                    preferredHeight: DesignTokens.sizeHeightListItemXSmall
                    text: modelData.text
                    width: parent ? parent.width : 0

                    onClicked: {
                        app.settingsFileShare.uploadSpeedLimit.value = modelData.value;
                        App.fileShareManager.uploadSpeedLimit = modelData.value;
                    }
                }
            }
        }
    }

    // A switch row over one boolean setting.
    component FeatureSwitch: ListItemSwitch {
        property var setting: null

        checked: !!setting && setting.value === true
        width: parent ? parent.width : 0

        onClicked: {
            if (setting)
                setting.value = !(setting.value === true);
        }
    }
}
