import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// "Microphone optimization": the optimization wizard, the voice activation
// level slider and what the slider's colours mean. It is usable only while a
// microphone exists, and a mobile app going to the background closes it.
ListItemAccordion {
    id: root

    description: I18n.dTr("device", "tr_microphone_optimization_description")
    enabled: !!app.audio && app.audio.inputDevicesAvailable === true
    icon.name: Icons.iconTune
    objectName: "ListItemAccordionVoiceActivationSettings"
    text: I18n.dTr("device", "tr_microphone_optimization")
    width: parent ? parent.width : 0

    Connections {
        function onStateChanged() {
            if (Platform.deviceMobile && Qt.application.state !== Qt.ApplicationActive)
                root.close();
        }

        target: Qt.application
    }
    ListItemVadWizard {
        objectName: "ListItemAccordionVoiceActivationSettings wizard"
        width: parent ? parent.width : 0
    }
    ListDivider {
        addSpacing: false
    }
    ListItemAccordionVadSlider {
        objectName: "ListItemAccordionVoiceActivationSettings slider"
        width: parent ? parent.width : 0
    }
    Text {
        leftPadding: DesignTokens.sizeSpacingSmall
        rightPadding: DesignTokens.sizeSpacingSmall
        text: I18n.dTr("device", "tr_voice_activation_level")
        topPadding: DesignTokens.sizeSpacingXSmall
        weight: DesignTokens.weightFontMedium
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
    }
    Text {
        bottomPadding: DesignTokens.sizeSpacingSmall
        color: DesignTokens.colorFontSecondary
        leftPadding: DesignTokens.sizeSpacingSmall
        objectName: "ListItemAccordionVoiceActivationSettings help"
        rightPadding: DesignTokens.sizeSpacingSmall
        size: DesignTokens.sizeFontSmall
        text: I18n.dTr("device", "tr_help_voice_activation_level_description_1")
        topPadding: DesignTokens.sizeSpacingXxSmall
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
    }
}
