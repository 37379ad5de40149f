import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The speaker volume row of the settings, with an icon that warns of a muted,
// quiet or overdriven speaker.
ListItemSliderSpeakerVolume {
    id: root

    // The icon's look: the first row of the table whose condition holds.
    readonly property var volumeLook: {
        const volume = App.audioDeviceManager.volumeOutputModifier;
        if (slider.value === 0)
            return { "icon": Icons.iconVolumeOff, "color": DesignTokens.colorIconFeedbackDanger };
        if (volume < lowVolumeThreshold)
            return { "icon": Icons.iconVolumeDown, "color": DesignTokens.colorIconFeedbackWarning };
        if (volume > highVolumeThreshold)
            return { "icon": Icons.iconVolumeUp, "color": DesignTokens.colorIconFeedbackWarning };
        return { "icon": Icons.iconVolumeUp, "color": DesignTokens.colorIconSecondary };
    }

    displayPrimaryPreferred: true
    objectName: "SliderSpeakerVolume"
    primary.width: DesignTokens.sizeWidthListItemPrimarySmall
    visible: Platform.deviceDesktop

    // (In place of the label: the slider keeps its accessible name.)
    primary.children: IconListItem {
        anchors.centerIn: parent
        color: root.volumeLook.color
        name: root.volumeLook.icon
        objectName: "SliderSpeakerVolume icon"
    }
}
