import QtQuick
import Zentra
import Zentra.Analytics as ZentraAnalytics
import Corvane.UIKit
import Corvane.Util
import ruzazu
import "qrc:/qt/qml/Corvane/Util/Deployment.js" as Deployment

// The client's analytics sender: the library's sender set up for this build
// and installation, and the reports of the start. It sends only while the user
// shares technical analytics ("ShareTechnicalAnalytics"), and only where the
// build names a collector: without one nothing leaves the client.
ZentraAnalytics.Analytics {
    id: root

    // The build's environment (BuildEnv), which decides what is reported.
    property int buildEnv: App.appInfo ? App.appInfo.buildEnv : BuildEnv.Production
    readonly property bool isDevelopmentBuild: buildEnv === BuildEnv.Dev || buildEnv === BuildEnv.StagingStable
                                               || buildEnv === BuildEnv.StagingBeta
                                               || buildEnv === BuildEnv.StagingInternal
    readonly property bool isAffiliatedInstallation: buildEnv === BuildEnv.ProductionInsider || isDevelopmentBuild
    readonly property bool enableSidebarActivationEvents: isAffiliatedInstallation
    readonly property string _analyticsDomainSuffix: buildEnv === BuildEnv.Dev ? ".dev" : ""
    // How long the application's end waits for the answers of its last
    // events (ms): a round trip with a new TLS connection over a slow link,
    // and never long enough that a collector which never answers holds it.
    property int exitSendTimeout: 2000

    // The value of the application setting |name|; false without the setting or a value.
    function __settingValue(name) {
        const settings = typeof app !== "undefined" && app ? app.settings : null;
        const setting = settings ? settings[name] : null;
        if (!setting || setting.value === undefined || setting.value === null)
            return false;
        return setting.value;
    }

    function buildEnvName(env) {
        switch (env) {
        case BuildEnv.StagingStable:
            return "Staging-Stable";
        case BuildEnv.StagingBeta:
            return "Staging-Beta";
        case BuildEnv.StagingInternal:
            return "Staging-Internal";
        case BuildEnv.ProductionInsider:
            return "Insider";
        case BuildEnv.Production:
            return "Production";
        case BuildEnv.Dev:
            return "Dev";
        }
        return "<undefined>";
    }

    // The update channel as reported: a special channel, "N/A" without
    // updates, else "<line>/<channel>".
    function updateChannelText() {
        if (App.specialDeployChannel)
            return App.specialDeployChannel;
        if (App.updatesAllowed !== true)
            return "N/A";
        let prefix = "unknown";
        switch (buildEnv) {
        case BuildEnv.Production:
        case BuildEnv.ProductionInsider:
            prefix = "production";
            break;
        case BuildEnv.StagingStable:
        case BuildEnv.StagingBeta:
        case BuildEnv.StagingInternal:
            prefix = "staging";
            break;
        case BuildEnv.Dev:
            prefix = "dev";
            break;
        }
        const model = App.deployChannelModel;
        return prefix + "/" + (model ? model.name(App.deployChannel) : "");
    }

    function setUniqueInstallationId() {
        const settings = typeof app !== "undefined" && app ? app.settings : null;
        const setting = settings ? settings.uniqueInstallationId : null;
        if (setting && !setting.value)
            setting.value = MathHelper.generatePseudoRandomId();
    }

    function trackAppExitUpdate() {
        trackPageView("AppExitUpdate");
    }

    function trackAppExitUser() {
        trackPageView("AppExitUser");
    }

    function trackAppLaunch() {
        trackPageView("AppLaunch");
    }

    function trackAudioSettings() {
        const audio = App.audioDeviceManager;
        trackAppEvent("AudioSettings", {
            "Audio.PushToTalk": __settingValue("pushToTalk"),
            "Audio.ActivateMicOnJoin": __settingValue("autoActivateMic"),
            "Audio.EchoCancellation": !!audio && audio.aecEnabled === true,
            "Audio.NoiseCancellation": !!audio && audio.noiseReductionEnabled === true,
            "Audio.VadModes": audio && audio.vadModes !== undefined && audio.vadModes !== null ? audio.vadModes : []
        });
    }

    function trackClientEnvironment() {
        const service = App.clientService;
        const platformEnv = service && service.platformEnv ? service.platformEnv : null;
        const properties = {
            "OSInfo": ZentraUtils.getOSInfo(),
            "Git": App.appInfo ? App.appInfo.gitDescribe : "",
            "PlatformEnvironment": platformEnv && platformEnv.environmentDescription !== undefined
                                   ? platformEnv.environmentDescription : ""
        };
        if (isDevelopmentBuild)
            properties["UserAgent"] = userAgent.userAgentString;
        trackAppEvent("ClientEnvironment", properties);
    }

    // The last crash report, as the reporter keeps it (its texts masked).
    function trackCrashReport() {
        const reporter = App.crashReporter;
        if (!reporter || reporter.hasCrashReport !== true)
            return;
        trackAppEvent("CrashReport", reporter.lastCrashReportMap());
    }

    function trackDistribution() {
        trackAppEvent("Distribution", {
            "UpdateChannel": updateChannelText(),
            "AutoUpdateEnabled": App.updatesAllowed === true
        });
    }

    function trackFeatures() {
        trackAppEvent("Features", {
            "FeaturePreview.RoomlistTreeView": __settingValue("enablePlatformRoomListTreeViewFeaturePreview"),
            "FeaturePreview.MacScreenShareWithAudio": __settingValue("macScreenShareWithAudio"),
            "Feature.StageEffects": __settingValue("enableStageEffects"),
            "Feature.ColorCodeUsers": __settingValue("userColorCodes"),
            "Feature.SpeakerViewShowSelfFirst": __settingValue("speakerViewSortSelfFirst"),
            "Feature.NextGenVirtualBackground": __settingValue("enableNextGenVirtualBackground"),
            "UsageEventsEnabled": appUsageEventsEnabled
        });
    }

    function trackNetworkInfo() {
        trackAppEvent("NetworkInfo", NetworkInformationHelper.netInfo);
    }

    function trackSystemHardware() {
        const gpu = App.gpuDetector;
        const properties = {
            "System.GpuDriversInstalled": !!gpu && gpu.gpuDriversInstalled === true,
            "System.GpuDriversOutdated": !!gpu && gpu.isGpuDriversOutdated === true
        };
        if (isAffiliatedInstallation) {
            properties["System.GpuVendor"] = gpu ? gpu.gpuVendor : "";
            properties["System.GpuName"] = gpu ? gpu.gpuName : "";
            properties["System.GpuDriver"] = gpu ? gpu.gpuDriver : "";
        }
        trackAppEvent("SystemHardware", properties);
    }

    function trackVideoSettings() {
        trackAppEvent("VideoSettings", {
            "Video.BackgroundImage": __settingValue("enableFaceVideoBackgroundImage"),
            "Video.BlurMode": __settingValue("faceVideoBlurMode"),
            "Video.BlurStrength": __settingValue("faceVideoBlurStrength")
        });
    }

    apiEndpoint: {
        if (App.analyticsEndpoint)
            return App.analyticsEndpoint;
        return Deployment.analyticsHost !== "" ? "https://" + Deployment.analyticsHost + "/api/event" : "";
    }
    appUsageEventsEnabled: isAffiliatedInstallation
    debug: App.devMode === true
    defaultProperties: ({
            "AppVersion": App.appInfo ? App.appInfo.version : "",
            "BuildEnv": buildEnvName(buildEnv),
            "Web": Platform.osWasm,
            "Mobile": Platform.deviceMobile,
            "AffiliatedInstallation": isAffiliatedInstallation
        })
    domain: (App.analyticsSiteId ? App.analyticsSiteId : Deployment.analyticsSiteId) + _analyticsDomainSuffix
    enabled: __settingValue("shareTechnicalAnalytics") === true
    userAgent.appName: I18n.dTr("app", "tr_name")
    userAgent.enabled: !Platform.osWasm
    userAgent.includeInstanceHash: false
    userAgent.platform: Platform.deviceTablet ? "Tablet" : Platform.devicePhone ? "Phone" : "Desktop"
    userAgent.version: App.appInfo ? App.appInfo.version : ""

    Component.onCompleted: {
        if (isAffiliatedInstallation) {
            setUniqueInstallationId();
            userAgent.customString = String(__settingValue("uniqueInstallationId") || "");
        }
        trackCrashReport();
        trackClientEnvironment();
        trackSystemHardware();
        trackNetworkInfo();
        trackAudioSettings();
        trackVideoSettings();
        trackFeatures();
        trackDistribution();
    }
}
