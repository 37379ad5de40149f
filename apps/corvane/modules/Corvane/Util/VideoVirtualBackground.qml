import QtQuick
import Zentra
import Corvane.UIKit
import Corvane.Util
import ruzazu

// What the face camera's background filters do, from the stored choice, the
// room and what the machine offers: the plain blur (a sharp centre in a
// blurred picture) through `settings`, which the face captures take, or the
// machine-learning filter (blur or replacement of everything around the
// person) through the filter settings manager. The learned filter replaces
// the plain blur whenever it can run. Stored values outside the known ones
// count as their defaults: an unknown blur mode as Off, a picture that is not
// listed (no longer there, or never one of ours) as no picture.
Item {
    id: root

    enum Blur {
        Off = 0,
        Medium = 1,
        Strong = 2,
        Pixel = 3,
        Full = 4
    }

    // The blur mode and the picture switch as they take effect.
    readonly property int blurMode: internal.knownBlurMode(app.settings.faceVideoBlurMode.value)
    readonly property bool cameraBackgroundBlurAvailable: model.length > 0
    readonly property bool imageEnabled: app.settings.enableFaceVideoBackgroundImage.value === true
                                         && internal.listedImage(app.settings.faceVideoBackgroundMattingImagePath.value)
    readonly property bool legacyBackgroundBlurAvailable: true
    readonly property list<QtObject> model: [
        QtObject {
            function value() {
                return VideoVirtualBackground.Off;
            }
            function visible() {
                return true;
            }
        },
        QtObject {
            function value() {
                return VideoVirtualBackground.Medium;
            }
            function visible() {
                return true;
            }
        },
        QtObject {
            function value() {
                return VideoVirtualBackground.Strong;
            }
            function visible() {
                return true;
            }
        },
        QtObject {
            function value() {
                return VideoVirtualBackground.Pixel;
            }
            function visible() {
                return !Platform.osWasm && !root.nextGenBackgroundBlurAvailable
                        && app.settings.experimentalFeatures.value === true;
            }
        },
        QtObject {
            function value() {
                return VideoVirtualBackground.Full;
            }
            function visible() {
                return Platform.osWasm || root.nextGenBackgroundBlurAvailable;
            }
        }
    ]
    readonly property bool nextGenBackgroundBlurAvailable: cameraBackgroundBlurAvailable && !roomEnforcesLegacyBlur
                                                           && MLProcessingInfo.mlProcessingAvailable
                                                           && app.settings.enableNextGenVirtualBackground.value === true
    // The pictures offered; the selector's categories and the check that a
    // stored picture is still there.
    readonly property alias pictures: picturesObject
    readonly property bool roomEnforcesLegacyBlur: !!app.currentRoom && app.currentRoom.enforceLegacyBlur === true
    readonly property alias settings: legacySettings

    function disableAllEffects() {
        app.settings.enableFaceVideoBackgroundImage.value = false;
        app.settings.faceVideoBlurMode.value = VideoVirtualBackground.Off;
    }

    function localizedEffectName(effect) {
        switch (effect) {
        case VideoVirtualBackground.Off:
            return I18n.dTr("setting", "tr_background_blur_off_title");
        case VideoVirtualBackground.Medium:
            return I18n.dTr("setting", "tr_background_blur_medium_title");
        case VideoVirtualBackground.Strong:
            return I18n.dTr("setting", "tr_background_blur_strong_title");
        case VideoVirtualBackground.Pixel:
            return I18n.dTr("setting", "tr_background_blur_pixel_title");
        case VideoVirtualBackground.Full:
            return I18n.dTr("setting", "tr_background_blur_full_title");
        }
        return "<unknown effect>";
    }

    visible: false

    VirtualBackgroundModels {
        id: picturesObject
    }

    BackgroundBlurSettings {
        id: legacySettings

        readonly property var preset: internal.legacyPreset

        blurTwice: preset ? preset.blurTwice : false
        cutoutSizeFactor: app.settings.faceVideoBlurSize.value
        cutoutXOffset: 50
        cutoutYOffset: 50
        enabled: internal.legacyState !== "off"
        objectName: "VideoVirtualBackground legacy blur"
        radius: preset ? preset.radius : 0
        scaleDownFactor: preset ? preset.scaleDownFactor : 0
        smoothDownscale: preset ? preset.smoothDownscale : false
        smoothUpscale: preset ? preset.smoothUpscale : false
    }

    // The learned filter's four settings exist only while it can run.
    Loader {
        id: nextGenLoader

        active: root.nextGenBackgroundBlurAvailable

        sourceComponent: Item {
            readonly property var chosen: {
                if (root.imageEnabled)
                    return imageSettings;
                switch (root.blurMode) {
                case VideoVirtualBackground.Medium:
                    return standardSettings;
                case VideoVirtualBackground.Strong:
                    return highSettings;
                case VideoVirtualBackground.Full:
                    return fullSettings;
                }
                return null;
            }

            // Null again while the filter unloads with the mode set.
            Component.onDestruction: {
                if (App.mlBackgroundFilterSettingsManager)
                    App.mlBackgroundFilterSettingsManager.settings = null;
            }
            onChosenChanged: internal.applyFilterSettings(chosen)
            Component.onCompleted: internal.applyFilterSettings(chosen)

            MLBackgroundFilterSettings {
                id: imageSettings

                backgroundImagePath: app.settings.faceVideoBackgroundMattingImagePath.value
                blurSize: 0
                enabled: true
                objectName: "face_video_background_image"
            }
            MLBackgroundFilterSettings {
                id: standardSettings

                blurSize: 10
                enabled: true
                objectName: "standard"
            }
            MLBackgroundFilterSettings {
                id: highSettings

                blurSize: 30
                enabled: true
                objectName: "high"
            }
            MLBackgroundFilterSettings {
                id: fullSettings

                blurSize: 60
                enabled: true
                objectName: "full"
            }
        }
    }

    QtObject {
        id: internal

        readonly property var legacyPreset: {
            switch (legacyState) {
            case "medium":
                return Platform.osWasm ? standardWeb : Platform.deviceMobile ? standardMobile : standard;
            case "strong":
                return Platform.osWasm ? highWeb : Platform.deviceMobile ? highMobile : high;
            case "pixel":
                return pixel;
            case "full":
                return fullWeb;
            }
            return null;
        }
        // The first that holds: off, medium, strong, pixel, full (web only);
        // "unblurred" (enabled with nothing to do) where no preset fits.
        readonly property string legacyState: {
            if (root.nextGenBackgroundBlurAvailable || root.blurMode === VideoVirtualBackground.Off)
                return "off";
            if (root.blurMode === VideoVirtualBackground.Medium)
                return "medium";
            if (root.blurMode === VideoVirtualBackground.Strong)
                return "strong";
            if (root.blurMode === VideoVirtualBackground.Pixel)
                return "pixel";
            if (Platform.osWasm && root.blurMode === VideoVirtualBackground.Full)
                return "full";
            return "unblurred";
        }
        readonly property BackgroundBlurSettingsPreset standard: BackgroundBlurSettingsPreset {
            blurTwice: true
            radius: 2
            scaleDownFactor: 2
            smoothDownscale: true
            smoothUpscale: true
        }
        readonly property BackgroundBlurSettingsPreset high: BackgroundBlurSettingsPreset {
            blurTwice: true
            radius: 2
            scaleDownFactor: 4
            smoothDownscale: true
            smoothUpscale: true
        }
        readonly property BackgroundBlurSettingsPreset standardMobile: BackgroundBlurSettingsPreset {
            blurTwice: true
            radius: 1
            scaleDownFactor: 4
            smoothDownscale: false
            smoothUpscale: true
        }
        readonly property BackgroundBlurSettingsPreset highMobile: BackgroundBlurSettingsPreset {
            blurTwice: true
            radius: 1
            scaleDownFactor: 8
            smoothDownscale: false
            smoothUpscale: true
        }
        readonly property BackgroundBlurSettingsPreset pixel: BackgroundBlurSettingsPreset {
            blurTwice: true
            radius: 1
            scaleDownFactor: 42
            smoothDownscale: true
            smoothUpscale: false
        }
        readonly property BackgroundBlurSettingsPreset standardWeb: BackgroundBlurSettingsPreset {
            blurTwice: false
            radius: 2
            scaleDownFactor: 2
            smoothDownscale: false
            smoothUpscale: false
        }
        readonly property BackgroundBlurSettingsPreset highWeb: BackgroundBlurSettingsPreset {
            blurTwice: false
            radius: 2
            scaleDownFactor: 4
            smoothDownscale: false
            smoothUpscale: false
        }
        readonly property BackgroundBlurSettingsPreset fullWeb: BackgroundBlurSettingsPreset {
            blurTwice: false
            radius: 2
            scaleDownFactor: 48
            smoothDownscale: false
            smoothUpscale: false
        }

        function applyFilterSettings(settings) {
            if (App.mlBackgroundFilterSettingsManager)
                App.mlBackgroundFilterSettingsManager.settings = settings;
        }
        function knownBlurMode(mode) {
            return mode === VideoVirtualBackground.Medium || mode === VideoVirtualBackground.Strong
                    || mode === VideoVirtualBackground.Pixel || mode === VideoVirtualBackground.Full
                    ? mode : VideoVirtualBackground.Off;
        }
        function listedIn(fileModel, path) {
            for (let row = 0; row < fileModel.size; ++row) {
                if (fileModel.data(fileModel.index(row, 0), FileListModel.PrefixedFullPathRole) === path)
                    return true;
            }
            return false;
        }
        function listedImage(path) {
            if (typeof path !== "string" || path.length === 0)
                return false;
            return listedIn(picturesObject.defaultModel, path) || listedIn(picturesObject.colorModel, path)
                    || listedIn(picturesObject.studyModel, path) || listedIn(picturesObject.customModel, path);
        }
    }
}
