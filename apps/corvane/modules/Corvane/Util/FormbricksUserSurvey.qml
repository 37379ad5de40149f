import QtQml
import Zentra
import Corvane.Util
import ruzazu
import "Deployment.js" as Deployment

// Short user surveys of the survey service, opened in the browser with
// diagnostic parameters. Each function returns whether a browser was asked to
// open the survey. The main window creates one (app.userSurvey).
QtObject {
    id: root

    readonly property bool allowExternalLinks: ExternalLink.allowExternalLinks
    readonly property string formBricksHost: Deployment.surveyBaseUrl

    function openAudioQualitySurvey() {
        const manager = App.audioDeviceManager;
        const inputSettings = internal.appProperty("settingsAudioInputDevice");
        const levelVAD = inputSettings && inputSettings.levelVAD ? Number(inputSettings.levelVAD.value) : NaN;
        return internal.openSurvey(Deployment.surveyIdAudioQuality, {
            "sec": manager.aecEnabled,
            "ovl": Number(manager.volumeOutputModifier).toFixed(2),
            "rnn": manager.noiseReductionEnabled,
            "mvd": Number(manager.vadModes),
            "vad": levelVAD.toFixed(2),
            "ptt": internal.setting("pushToTalk"),
            "aam": internal.setting("autoActivateMic"),
            "ece": manager.aecEnabled,
            "cpu": Number(manager.getCPU()).toFixed(2)
        });
    }
    function openCameraDeviceSurvey() {
        const video = internal.appProperty("video");
        const capture = video ? video.upstreamFaceVideoCapture : null;
        const info = capture ? capture.cameraStreamInfo : null;
        const device = capture ? capture.device : null;
        let stream = "";
        let handler = "";
        if (info) {
            stream = info.resolution.width + "x" + info.resolution.height + "@" + info.fps + "fps_" + info.pixelFormatName;
            handler = info.handlerName;
        }
        return internal.openSurvey(Deployment.surveyIdCameraDevice, {
            "camstream": stream,
            "camhandler": handler,
            "camdev": device ? device.name : ""
        });
    }
    function openMeetingQualitySurvey(rating) {
        return internal.openSurvey(Deployment.surveyIdMeetingQuality, {
            "rating": rating
        });
    }
    function openVirtualBackgroundSurvey() {
        return internal.openSurvey(Deployment.surveyIdVirtualBackground, {
            "ngvbg": internal.setting("enableNextGenVirtualBackground"),
            "vbgi": internal.setting("enableFaceVideoBackgroundImage"),
            "vbm": internal.setting("faceVideoBlurMode")
        });
    }

    property QtObject __internal: QtObject {
        id: internal

        // A property of the main window ("app" in the context), undefined without one.
        function appProperty(name) {
            return typeof app !== "undefined" && app ? app[name] : undefined;
        }
        function commonParameters() {
            const info = App.appInfo;
            const users = appProperty("userProxyModel");
            return {
                "insider": info.buildEnv === BuildEnv.ProductionInsider,
                "benv": Number(info.buildEnv),
                "ver": info.version + "[" + info.environment + "]",
                "git": info.gitDescribe,
                "upms": users ? users.size : 0,
                "os": Qt.platform.os,
                "osinfo": ZentraUtils.getOSInfo()
            };
        }
        // Until the feature access manager exists the survey counts as unavailable.
        function featureAvailable() {
            const manager = appProperty("uiFeatureAccessManager");
            return manager ? manager.featureUserSurveyAvailable === true : false;
        }
        function openSurvey(surveyId, additionalParams) {
            if (!root.allowExternalLinks)
                return false;
            if (!featureAvailable()) {
                console.error("featureUserSurvey is not available!");
                return false;
            }
            const parameters = commonParameters();
            for (const key in additionalParams)
                parameters[key] = additionalParams[key];
            const pairs = [];
            for (const key in parameters)
                pairs.push(encodeURIComponent(key) + "=" + encodeURIComponent(String(parameters[key])));
            const url = root.formBricksHost + "/s/" + surveyId + "?" + pairs.join("&");
            console.info("Opening survey...", "URL:", url);
            return Qt.openUrlExternally(url);
        }
        function setting(name) {
            const settings = appProperty("settings");
            return settings && settings[name] ? settings[name].value : undefined;
        }
    }
}
