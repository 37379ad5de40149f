import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Hints under the audio device choice: a missing microphone or speaker, and
// devices that failed to open (both on two lines of one row).
Column {
    id: root

    readonly property alias activationFailureRow: failureRow
    readonly property alias missingDeviceRow: missingRow

    spacing: DesignTokens.sizeSpacingXxSmall
    width: parent ? parent.width : 0

    // A highlighted information row with a leading icon.
    component InformationRow: ListItemTwoLine {
        property alias iconColor: leadingIcon.color
        property alias iconName: leadingIcon.name

        contentLeftMargin: 0
        contentVerticalPadding: DesignTokens.sizeSpacingXSmall
        displayPrimaryPreferred: true
        preferredHeight: DesignTokens.sizeHeightListItemSmall
        primaryText.size: DesignTokens.sizeFontSmall
        width: parent ? parent.width : 0

        primary.children: IconListItem {
            id: leadingIcon

            anchors.centerIn: parent
            name: Icons.iconInfoOutline
        }
    }

    InformationRow {
        id: missingRow

        objectName: "AudioInfoMessageFeed missing device"
        text: app.audio.hasInputDevicesOnly ? I18n.dTr("info", "tr_degraded_experience_plug_in_speaker")
                                            : I18n.dTr("info", "tr_degraded_experience_plug_in_microphone")
        visible: app.audio.hasOutputDevicesOnly || app.audio.hasInputDevicesOnly
    }
    InformationRow {
        id: failureRow

        readonly property bool inputFailed: App.audioDeviceManager.inputState === AudioDeviceManager.Error
        readonly property bool outputFailed: App.audioDeviceManager.outputState === AudioDeviceManager.Error

        iconColor: DesignTokens.colorIconFeedbackDanger
        iconName: Icons.iconWarning
        objectName: "AudioInfoMessageFeed activation failure"
        text: {
            const lines = [];
            if (inputFailed)
                lines.push(I18n.dTr("device", "tr_microphone_activation_failed"));
            if (outputFailed)
                lines.push(I18n.dTr("device", "tr_speaker_activation_failed"));
            return lines.join("\n");
        }
        visible: inputFailed || outputFailed
    }
}
