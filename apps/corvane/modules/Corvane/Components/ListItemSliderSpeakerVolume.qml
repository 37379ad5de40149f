import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The speaker volume, in percent, from the chosen speaker's stored level. The
// slider follows the volume wherever it changes (another device with another
// stored level, say), and any change of it switches the speaker's muting off.
ListItemSlider {
    id: root

    readonly property real highVolumeThreshold: 1.1
    readonly property bool isAboveHighVolumeThreshold: App.audioDeviceManager.volumeOutputModifier > highVolumeThreshold
    readonly property bool isAboveOrBelowWarningThreshold: isBelowLowVolumeThreshold || isAboveHighVolumeThreshold
    readonly property bool isBelowLowVolumeThreshold: App.audioDeviceManager.volumeOutputModifier < lowVolumeThreshold
    readonly property real lowVolumeThreshold: 0.4

    from: App.audioDeviceManager.volumeOutputModifierMin
    initialValue: {
        const stored = Number(app.settingsAudioOutputDevice.levelVolume.value);
        return Number.isFinite(stored) ? stored : 1;
    }
    labelMultiplier: 100
    preferredHeight: DesignTokens.sizeHeightListItemSmall
    slider.colorHandle: isAboveOrBelowWarningThreshold ? DesignTokens.colorBackgroundSliderHandleWarning
                                                       : DesignTokens.colorBackgroundSliderHandleInfo
    sliderAccessibleName: I18n.dTr("device", "tr_speaker_volume")
    stepSize: 0.01
    suffix.text: "%"
    to: App.audioDeviceManager.volumeOutputModifierMax

    // A move of the slider is stored, to the step, so that the level read
    // back is the one shown. Following the volume stores nothing: the volume
    // came from the settings (or changes them itself), and while the speaker
    // changes the settings may still be the previous device's.
    onChanged: value => {
        App.audioDeviceManager.muteOutput = false;
        if (!internal.following)
            app.settingsAudioOutputDevice.levelVolume.value = Math.round(value * 100) / 100;
    }

    QtObject {
        id: internal

        property bool following: false
    }
    Connections {
        function onVolumeOutputModifierChanged() {
            internal.following = true;
            root.setValue(App.audioDeviceManager.volumeOutputModifier);
            internal.following = false;
            App.audioDeviceManager.muteOutput = false;
        }

        target: App.audioDeviceManager
    }
    Loader {
        active: root.visible && root.enabled

        sourceComponent: AudioOutputEnabler {}
    }
}
