import QtQuick
import Zentra
import Zentra.Accessibility
import Corvane
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// The accessibility settings: the keyboard navigation scheme, font sizes and
// rendering, screen-reader announcements, the accessible theme, responsive
// tabs, animations and the keyboard shortcuts. Each value takes effect at once.
ListItemColumn {
    id: root

    signal goToKeyboardShortcuts

    // "Default" at 1, else the factor as a percentage.
    function interfaceFontName(factor) {
        return factor === 1 ? I18n.dTr("control", "tr_default") : Math.round(factor * 100) + "%";
    }
    // "Automatic" at -1, else the factor as a percentage.
    function chatFontName(factor) {
        return factor === -1 ? I18n.dTr("control", "tr_automatic") : Math.round(factor * 100) + "%";
    }
    function renderName(type) {
        switch (type) {
        case Text.NativeRendering:
            return I18n.dTr("setting", "tr_font_render_type_native");
        case Text.QtRendering:
            return I18n.dTr("setting", "tr_font_render_type_qt");
        default:
            return I18n.dTr("control", "tr_automatic");
        }
    }
    function hintingName(hinting) {
        switch (hinting) {
        case Font.PreferDefaultHinting:
            return I18n.dTr("setting", "tr_font_hinting_default");
        case Font.PreferNoHinting:
            return I18n.dTr("setting", "tr_font_hinting_none");
        case Font.PreferVerticalHinting:
            return I18n.dTr("setting", "tr_font_hinting_vertical");
        case Font.PreferFullHinting:
            return I18n.dTr("setting", "tr_font_hinting_full");
        default:
            return I18n.dTr("control", "tr_automatic");
        }
    }
    // The render label, and the hinting label unless the hinting is automatic.
    function fontSettingsDescription(type, hinting) {
        return hinting === -1 ? renderName(type) : renderName(type) + " | " + hintingName(hinting);
    }
    function toggle(setting) {
        setting.value = !(setting.value === true);
    }

    objectName: "ListAccessibilitySettings"
    width: parent ? parent.width : 0

    ListItemAccordion {
        description: app.settings.fullTabNavigation.value === true ? I18n.dTr("setting", "tr_full_tab_navigation_title")
                                                                  : I18n.dTr("setting", "tr_smart_keyboard_navigation_title")
        objectName: "ListAccessibilitySettings navigation scheme"
        text: I18n.dTr("setting", "tr_navigation_scheme_title")
        visible: Platform.osSupportsKeyboardNavigation
        width: parent.width

        ListItemAccordionRadioButton {
            checked: app.settings.fullTabNavigation.value === true
            description: I18n.dTr("setting", "tr_full_tab_navigation_description")
            preferredHeight: DesignTokens.sizeHeightListItemSmall
            text: I18n.dTr("setting", "tr_full_tab_navigation_title")
            width: parent ? parent.width : 0

            onClicked: app.settings.fullTabNavigation.value = true
        }
        ListItemAccordionRadioButton {
            checked: app.settings.fullTabNavigation.value !== true
            description: I18n.dTr("setting", "tr_smart_keyboard_navigation_description")
            preferredHeight: DesignTokens.sizeHeightListItemSmall
            text: I18n.dTr("setting", "tr_smart_keyboard_navigation_title")
            width: parent ? parent.width : 0

            onClicked: app.settings.fullTabNavigation.value = false
        }
    }
    ListItemAccordion {
        description: root.interfaceFontName(Number(app.settings.fontScaleFactor.value))
        objectName: "ListAccessibilitySettings interface font size"
        text: I18n.dTr("setting", "tr_font_size_interface")
        width: parent.width

        Repeater {
            model: app.fontScaleModelInterface

            ListItemAccordionRadioButton {
                required property var model

                checked: Number(app.settings.fontScaleFactor.value) === model.value
                multilineText: false
                text: model.getName()
                width: parent ? parent.width : 0

                onClicked: app.settings.fontScaleFactor.value = model.value
            }
        }
    }
    ListItemAccordion {
        description: root.chatFontName(Number(app.settings.fontScaleFactorChat.value))
        objectName: "ListAccessibilitySettings chat font size"
        text: I18n.dTr("setting", "tr_font_size_chat")
        width: parent.width

        Repeater {
            model: FontScaleModelChat {}

            ListItemAccordionRadioButton {
                required property var model

                checked: Number(app.settings.fontScaleFactorChat.value) === model.value
                multilineText: false
                text: model.getName()
                width: parent ? parent.width : 0

                onClicked: app.settings.fontScaleFactorChat.value = model.value
            }
        }
    }
    ListItemAccordion {
        id: fontSettings

        // Qt 6.4 has no curve rendering: a stored value of it reads as automatic.
        readonly property int hinting: Number(app.settings.fontHintingType.value)
        readonly property int renderType: Number(app.settings.fontRenderType.value)

        description: root.fontSettingsDescription(renderType, hinting)
        objectName: "ListAccessibilitySettings font settings"
        text: I18n.dTr("setting", "tr_font_settings")
        width: parent.width

        ListCategory {
            text: I18n.dTr("setting", "tr_font_render_type")
            width: parent ? parent.width : 0
        }
        Repeater {
            model: [-1, Text.NativeRendering, Text.QtRendering]

            ListItemAccordionRadioButton {
                required property int modelData

                checked: fontSettings.renderType === modelData
                         || (modelData === -1 && fontSettings.renderType !== Text.NativeRendering
                             && fontSettings.renderType !== Text.QtRendering)
                multilineText: false
                text: root.renderName(modelData)
                width: parent ? parent.width : 0

                onClicked: app.settings.fontRenderType.value = modelData
            }
        }
        ListDivider {
            width: parent ? parent.width : 0
        }
        ListCategory {
            text: I18n.dTr("setting", "tr_font_hinting")
            width: parent ? parent.width : 0
        }
        Repeater {
            model: [-1, Font.PreferDefaultHinting, Font.PreferNoHinting, Font.PreferVerticalHinting, Font.PreferFullHinting]

            ListItemAccordionRadioButton {
                required property int modelData

                checked: fontSettings.hinting === modelData
                multilineText: false
                text: root.hintingName(modelData)
                width: parent ? parent.width : 0

                onClicked: app.settings.fontHintingType.value = modelData
            }
        }
    }
    ListItemAccordion {
        description: I18n.dTr("setting", "tr_screen_reader_announcements_description")
        objectName: "ListAccessibilitySettings screen reader"
        text: I18n.dTr("setting", "tr_screen_reader_announcements_title")
        visible: Platform.osSupportsScreenReader
        width: parent.width

        Repeater {
            model: [
                ["a11yEnableUserJoinLeaveAnnouncements", I18n.dTr("setting", "tr_screen_reader_announce_user_join_leave")],
                ["a11yIncludeDirectMessageContent", I18n.dTr("setting", "tr_screen_reader_include_direct_message_content")],
                ["a11yIncludeHandRaiseReadout", I18n.dTr("setting", "tr_screen_reader_hand_raise_readout")],
                ["a11yReadActiveSpeakerName", I18n.dTr("setting", "tr_screen_reader_read_active_speaker_name")],
                ["a11yIncludeGroupMessageContent", I18n.dTr("setting", "tr_screen_reader_include_group_message_content")],
                ["a11yIncludeTranscriptionMessageLiveReadout", I18n.dTr("setting", "tr_screen_reader_include_transcription_live_readout")]
            ]

            ListItemAccordionCheckBox {
                required property var modelData

                checked: app.settings[modelData[0]].value === true
                objectName: "ListAccessibilitySettings " + modelData[0]
                text: modelData[1]
                width: parent ? parent.width : 0

                onClicked: root.toggle(app.settings[modelData[0]])
            }
        }
    }
    ListItemSwitch {
        checked: app.settings.a11yTheme.value === true
        description: I18n.dTr("setting", "tr_accessible_theme_description")
        objectName: "ListAccessibilitySettings accessible theme"
        text: I18n.dTr("setting", "tr_accessible_theme")
        width: parent.width

        onClicked: root.toggle(app.settings.a11yTheme)
    }
    ListItemSwitch {
        checked: app.settings.enableResponsiveTabs.value === true
        description: I18n.dTr("setting", "tr_enable_responsive_tabs_description")
        objectName: "ListAccessibilitySettings responsive tabs"
        text: I18n.dTr("setting", "tr_enable_responsive_tabs_title")
        visible: PlatformUIFeatures.responsiveTabsSupport
        width: parent.width

        onClicked: root.toggle(app.settings.enableResponsiveTabs)
    }
    ListItemSwitchUiAnimations {
        icon.name: ""
    }
    ListItemSwitchVideoGridAnimations {
        icon.name: ""
    }
    ListItemSwitch {
        checked: app.settings.enableKeyboardShortcuts.value === true
        description: I18n.dTr("setting", "tr_enable_keyboard_shortcuts_description")
        objectName: "ListAccessibilitySettings keyboard shortcuts"
        text: I18n.dTr("setting", "tr_enable_keyboard_shortcuts")
        visible: Platform.deviceNativeDesktop
        width: parent.width

        onClicked: root.toggle(app.settings.enableKeyboardShortcuts)
    }
    ListDivider {
        visible: shortcutsEntry.visible
        width: parent.width
    }
    ListItemEnterKeyboardShortcuts {
        id: shortcutsEntry

        icon.name: ""
        visible: Platform.deviceNativeDesktop && ZentraAccessibility.enableShortcuts

        onClicked: root.goToKeyboardShortcuts()
    }
}
