import QtQuick
import Zentra
import Corvane
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// "Keyboard shortcuts": every shortcut of the application, grouped, written
// for this platform and language; in developer mode also the developers'.
ListSubView {
    id: root

    objectName: "ListSubViewKeyboardShortcuts"
    title: I18n.dTr("setting", "tr_shortcuts")

    ListItemColumn {
        id: column

        bottomPadding: DesignTokens.sizeSpacingXSmall
        objectName: "ListSubViewKeyboardShortcuts rows"
        spacing: DesignTokens.sizeSpacingXSmall
        topPadding: DesignTokens.sizeSpacingXSmall

        ListCategoryShortcut {
            text: I18n.dTr("shortcut", "tr_cat_stage_primary_menu")
        }
        ShortcutRow {
            key: "tr_microphone_mute_toggle"
            shortcut: UserShortcuts.microphoneMuteToggle
        }
        ShortcutRow {
            key: "tr_camera_menu_toggle"
            shortcut: UserShortcuts.cameraMenuToggle
        }
        ShortcutRow {
            key: "tr_media_share_menu_toggle"
            shortcut: UserShortcuts.mediaShareMenuToggle
        }
        ShortcutRow {
            key: "tr_coffee_break_toggle"
            shortcut: UserShortcuts.coffeeBreakToggle
        }
        ListCategoryShortcut {
            text: I18n.dTr("shortcut", "tr_cat_stage_secondary_menu")
        }
        ShortcutRow {
            key: "tr_sidebar_participant_toggle"
            shortcut: UserShortcuts.sidebarParticipantToggle
        }
        ShortcutRow {
            key: "tr_sidebar_group_chat_toggle"
            shortcut: UserShortcuts.sidebarGroupChatToggle
        }
        ShortcutRow {
            key: "tr_sidebar_transcription_toggle"
            shortcut: UserShortcuts.sidebarTranscriptionToggle
        }
        ShortcutRow {
            key: "tr_sidebar_toolbox_toggle"
            shortcut: UserShortcuts.sidebarToolboxToggle
        }
        ShortcutRow {
            key: "tr_sidebar_settings_toggle"
            shortcut: UserShortcuts.sidebarSettingsToggle
        }
        ShortcutRow {
            key: "tr_sidebar_roomlist_toggle"
            shortcut: UserShortcuts.sidebarRoomlistToggle
        }
        ShortcutRow {
            key: "tr_exit_room"
            shortcut: UserShortcuts.exitRoom
        }
        ShortcutRow {
            key: "tr_window_advanced_settings"
            shortcut: UserShortcuts.windowAdvancedSettings
        }
        ListCategoryShortcut {
            text: I18n.dTr("shortcut", "tr_cat_stage_tool_menu")
        }
        ShortcutRow {
            key: "tr_raise_hand_toggle"
            shortcut: UserShortcuts.raiseHandToggle
        }
        ShortcutRow {
            key: "tr_search_toggle"
            shortcut: UserShortcuts.searchToggle
        }
        ShortcutRow {
            key: "tr_stage_layout_toggle"
            shortcut: UserShortcuts.stageLayoutToggle
        }
        ListCategoryShortcut {
            text: I18n.dTr("shortcut", "tr_cat_a11y")
        }
        ShortcutRow {
            key: "tr_increase_interface_font_size"
            shortcut: UserShortcuts.interfaceSizeIncrease
        }
        ShortcutRow {
            key: "tr_decrease_interface_font_size"
            shortcut: UserShortcuts.interfaceSizeDecrease
        }
        ShortcutRow {
            key: "tr_read_active_speaker_name_toggle"
            shortcut: UserShortcuts.readActiveSpeakerNameToggle
            visible: Platform.osSupportsScreenReader
        }
        ListCategoryShortcut {
            objectName: "ListSubViewKeyboardShortcuts window"
            text: I18n.dTr("shortcut", "tr_cat_window")
            visible: Platform.osSupportsMultiWindow
        }
        ShortcutRow {
            key: "tr_toggle_selected_window_fullscreen"
            shortcut: UserShortcuts.windowFullScreenToggleSequence
            visible: Platform.osSupportsMultiWindow
        }
        ShortcutRow {
            key: "tr_toggle_selected_window_topmost"
            shortcut: UserShortcuts.windowTopMostToggleSequence
            visible: Platform.osSupportsMultiWindow
        }
        ShortcutRow {
            key: "tr_mini_window_toggle"
            shortcut: UserShortcuts.miniWindowToggle
            visible: Platform.osSupportsMultiWindow && !!app.uiFeatureAccessManager
                     && app.uiFeatureAccessManager.featureMiniWindowAvailable === true
        }
        ListCategoryShortcut {
            text: I18n.dTr("shortcut", "tr_cat_extras")
        }
        ShortcutRow {
            key: "tr_copy_chat_history"
            shortcut: UserShortcuts.copyChatHistory
        }
        ShortcutRow {
            key: "tr_region_share_window_toggle"
            shortcut: UserShortcuts.regionShareWindowToggle
            visible: Platform.osSupportsMultiWindow
        }
        ShortcutRow {
            key: "tr_toggle_theme"
            shortcut: UserShortcuts.themeToggle
        }
        ShortcutRow {
            key: "tr_language_togle"
            shortcut: UserShortcuts.languageToggle
        }
        Loader {
            active: App.devMode === true && !!app.developerShortcuts
            objectName: "ListSubViewKeyboardShortcuts developer"
            visible: active
            width: parent ? parent.width : 0

            sourceComponent: Column {
                id: devColumn

                readonly property var dev: app.developerShortcuts

                spacing: column.spacing
                width: parent ? parent.width : 0

                SpacingSmall {}
                ListDivider {}
                ListCategoryShortcut {
                    text: "Development shortcuts"
                }
                Text {
                    color: DesignTokens.colorFontSecondary
                    leftPadding: DesignTokens.sizeSpacingMedium
                    rightPadding: DesignTokens.sizeSpacingMedium
                    text: "Development shortcuts are exclusively intended for internal use and must not be shared with the general public. Moreover, none of the functionalities specified will be accessible in public release versions."
                    textFormat: Text.PlainText
                    width: parent.width
                    wrapMode: Text.Wrap
                }
                SpacingSmall {}
                DevRow {
                    shortcut: devColumn.dev.toggleDeveloperSettingsDialog
                    text: "Toggle developer dialog"
                }
                DevRow {
                    shortcut: devColumn.dev.devWindow
                    text: "Developer settings window"
                    visible: Platform.osSupportsMultiWindow
                }
                DevRow {
                    shortcut: devColumn.dev.copyDirectJoinUrlToClipboard
                    text: "Copy direct join URL"
                }
                DevRow {
                    shortcut: devColumn.dev.copyCurrentUserJoinUrlToClipboard
                    text: "Copy current user's join URL"
                }
                DevRow {
                    shortcut: devColumn.dev.processUrlFromClipboard
                    text: "Process URL from clipboard"
                }
                DevRow {
                    shortcut: devColumn.dev.takeScreenshot
                    text: "Take screenshot"
                    visible: Platform.osSupportsMultiWindow
                }
                DevRow {
                    shortcut: devColumn.dev.openScreenshotDir
                    text: "Open screenshot dir"
                    visible: Platform.osSupportsMultiWindow
                }
                DevRow {
                    shortcut: devColumn.dev.toggleDevMode
                    text: "Toggle developer mode"
                }
                ListCategoryShortcut {
                    text: "Automated testing"
                }
                DevRow {
                    shortcut: devColumn.dev.zentraQA
                    text: "Run ZentraQA"
                }
                ListCategoryShortcut {
                    text: "User interface"
                }
                DevRow {
                    shortcut: devColumn.dev.toggleAFIOverlay
                    text: "AFI Overlay"
                }
                DevRow {
                    shortcut: devColumn.dev.setFullTabNav
                    text: "Enable full tab navigation"
                }
                DevRow {
                    shortcut: devColumn.dev.showUITestbench
                    text: "Toggle UI Testbench window"
                    visible: Platform.osSupportsMultiWindow
                }
                ListCategoryShortcut {
                    text: "App window"
                    visible: Platform.osSupportsMultiWindow
                }
                DevRow {
                    shortcut: [devColumn.dev.windowSizeModifier + "1"]
                    text: "Minimum size"
                    visible: Platform.osSupportsMultiWindow
                }
                DevRow {
                    shortcut: [devColumn.dev.windowSizeModifier + "6"]
                    text: "HD"
                    visible: Platform.osSupportsMultiWindow
                }
                DevRow {
                    shortcut: [devColumn.dev.windowSizeModifier + "8"]
                    text: "Phone"
                    visible: Platform.osSupportsMultiWindow
                }
                ListCategoryShortcut {
                    text: "Device central"
                    visible: Platform.osSupportsMultiWindow
                }
                DevRow {
                    shortcut: devColumn.dev.openDeviceCentral
                    text: "Open device central"
                    visible: Platform.osSupportsMultiWindow
                }
                DevRow {
                    shortcut: devColumn.dev.cycleDeviceCentralDevices
                    text: "Cycle device"
                    visible: Platform.osSupportsMultiWindow
                }
                DevRow {
                    shortcut: devColumn.dev.rotateDeviceCentralDevice
                    text: "Rotate device"
                    visible: Platform.osSupportsMultiWindow
                }
                ListCategoryShortcut {
                    text: "Fake & clone users"
                }
                DevRow {
                    shortcut: devColumn.dev.addFakeUser
                    text: "Add fake user"
                }
                DevRow {
                    shortcut: devColumn.dev.addVIPFakeUser
                    text: "Add VIP fake user"
                }
                DevRow {
                    shortcut: devColumn.dev.removeAllFakeUsers
                    text: "Remove all fake users"
                }
                DevRow {
                    shortcut: devColumn.dev.addOneCloneUser
                    text: "Add one clone user"
                }
                DevRow {
                    shortcut: devColumn.dev.removeOneCloneUser
                    text: "Remove one clone user"
                }
                ListCategoryShortcut {
                    text: "Devices"
                }
                DevRow {
                    shortcut: devColumn.dev.toggleInputDevices
                    text: "Toggle microphone devices"
                }
                DevRow {
                    shortcut: devColumn.dev.toggleOutputDevices
                    text: "Toggle speaker devices"
                }
                DevRow {
                    shortcut: devColumn.dev.toggleVideoDevices
                    text: "Toggle video devices"
                }
                ListCategoryShortcut {
                    text: "Streams"
                }
                DevRow {
                    shortcut: devColumn.dev.killAllStreams
                    text: "Kill all streams"
                }
            }
        }
    }

    // A category of the list: a small space, then its heading.
    component ListCategoryShortcut: Column {
        property string text: ""

        width: parent ? parent.width : 0

        SpacingXSmall {}
        ListCategory {
            leftPadding: DesignTokens.sizeSpacingMedium
            text: parent.text
            width: parent.width
        }
    }
    // A developer shortcut, named as it stands.
    component DevRow: ListItemKeyboardShortcut {
        objectName: "ListSubViewKeyboardShortcuts " + text
    }
    // A user shortcut, named by its text key.
    component ShortcutRow: ListItemKeyboardShortcut {
        property string key: ""

        objectName: "ListSubViewKeyboardShortcuts " + key
        text: I18n.dTr("shortcut", key)
    }
}
