import QtQml
import Zentra
import Corvane.Components.StageCapture
import Corvane.UIKit as UIKit
import ruzazu

// The capture settings, in "feature_settings_recording.ini". Each one is
// published as its Setting object (settings.layout.value); only values that
// differ from their defaults reach the file. The stream key is not among them:
// it is never stored.
//
// A stored value outside the choices the capture knows (a layout or corner that
// does not exist, a picture-in-picture factor outside 0.05 to 0.5, a size or
// frame rate that is not positive) is read as its default, with one log line.
UIKit.Object {
    id: root

    readonly property alias captureFrameRate: captureFrameRateSetting
    readonly property alias captureHeight: captureHeightSetting
    readonly property alias captureVipOnly: captureVipOnlySetting
    readonly property alias captureWidth: captureWidthSetting
    readonly property alias enableLayoutAnimations: enableLayoutAnimationsSetting
    readonly property alias excludeSelfVideo: excludeSelfVideoSetting
    readonly property alias layout: layoutSetting
    readonly property alias mediaSharePipPosition: mediaSharePipPositionSetting
    readonly property alias mediaSharePipSizeFactor: mediaSharePipSizeFactorSetting
    readonly property alias showMediaSharePip: showMediaSharePipSetting
    readonly property alias showParticipantNameLabels: showParticipantNameLabelsSetting
    readonly property alias showThumbRow: showThumbRowSetting
    readonly property alias showVIPNameLabels: showVIPNameLabelsSetting
    readonly property alias streamEndpointCustom: streamEndpointCustomSetting
    readonly property alias streamingProvider: streamingProviderSetting

    property bool _checking: false
    property bool _completed: false

    // Puts stored values outside the choices back to their defaults, which
    // also takes their keys out of the file; one log line per repair.
    function checkValues() {
        if (!_completed || _checking)
            return;
        _checking = true;
        checkChoice(layoutSetting, [StageCaptureLayout.Auto, StageCaptureLayout.Gallery, StageCaptureLayout.Speaker]);
        checkChoice(mediaSharePipPositionSetting, [StageCaptureLayout.BottomRight, StageCaptureLayout.BottomLeft,
                                                   StageCaptureLayout.TopRight, StageCaptureLayout.TopLeft]);
        const factor = Number(mediaSharePipSizeFactorSetting.value);
        if (!(factor >= 0.05 && factor <= 0.5))
            restore([mediaSharePipSizeFactorSetting]);
        if (!(Number(captureWidthSetting.value) > 0) || !(Number(captureHeightSetting.value) > 0)
                || !(Number(captureFrameRateSetting.value) > 0))
            restore([captureWidthSetting, captureHeightSetting, captureFrameRateSetting]);
        _checking = false;
    }
    function checkChoice(setting, choices) {
        if (choices.indexOf(Number(setting.value)) === -1)
            restore([setting]);
    }
    function restore(settings) {
        let stored = "";
        for (let i = 0; i < settings.length; ++i)
            stored += (i > 0 ? ", " : "") + settings[i].key + "=" + settings[i].value;
        console.warn("[StageCapture] stored capture settings out of range, using the defaults:", stored);
        for (let i = 0; i < settings.length; ++i)
            settings[i].reset();
    }

    Component.onCompleted: {
        _completed = true;
        checkValues();
    }

    DynSettings {
        filename: "feature_settings_recording.ini"

        Setting {
            id: layoutSetting

            key: "LayoutMode"
            type: Setting.Int
            defaultValue: StageCaptureLayout.Gallery

            onValueChanged: root.checkValues()
        }
        Setting {
            id: captureVipOnlySetting

            key: "VipOnly"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: showVIPNameLabelsSetting

            key: "ShowVIPNameLabels"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: showParticipantNameLabelsSetting

            key: "ShowParticipantNameLabels"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: excludeSelfVideoSetting

            key: "ExcludeSelfVideo"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: enableLayoutAnimationsSetting

            key: "EnableLayoutAnimations"
            type: Setting.Bool
            defaultValue: false
        }
        Setting {
            id: showThumbRowSetting

            key: "ShowThumbRow"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: showMediaSharePipSetting

            key: "ShowMediaSharePip"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: mediaSharePipSizeFactorSetting

            key: "MediaSharePipSizeFactor"
            type: Setting.Double
            defaultValue: 0.15

            onValueChanged: root.checkValues()
        }
        Setting {
            id: mediaSharePipPositionSetting

            key: "MediaSharePipPosition"
            type: Setting.Int
            defaultValue: StageCaptureLayout.BottomRight

            onValueChanged: root.checkValues()
        }
        Setting {
            id: streamingProviderSetting

            key: "StreamingProvider"
            type: Setting.Int
            defaultValue: RTMPStreamer.YouTube
        }
        Setting {
            id: streamEndpointCustomSetting

            key: "StreamEndpoint"
            type: Setting.String
            defaultValue: ""
        }
        Setting {
            id: captureWidthSetting

            key: "CaptureWidth"
            type: Setting.Int
            defaultValue: 1280

            onValueChanged: root.checkValues()
        }
        Setting {
            id: captureHeightSetting

            key: "CaptureHeight"
            type: Setting.Int
            defaultValue: 720

            onValueChanged: root.checkValues()
        }
        Setting {
            id: captureFrameRateSetting

            key: "CaptureFrameRate"
            type: Setting.Int
            defaultValue: 30

            onValueChanged: root.checkValues()
        }
    }
}
