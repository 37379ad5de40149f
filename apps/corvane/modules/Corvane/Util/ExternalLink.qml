pragma Singleton
import QtQml
import Zentra
import Corvane.UIKit as UIKit
import ruzazu
import "Deployment.js" as Deployment

// Every address of the marketing website, the support website and the web
// application, with the language and the client type added, opened in the
// system browser. Only web and mail addresses are ever handed to the desktop:
// links come from the meeting service, the backend and chat messages.
UIKit.Object {
    id: root

    // False: nothing is opened (the interface fuzzer switches links off).
    property bool allowExternalLinks: true

    // The desktop had no application to open an address with (no browser set up).
    signal openFailed
    // The host of the release notes, and in developer mode the staging host
    // of their authors (empty: none).
    readonly property string hostNewsFeed: Deployment.newsFeedHost
    readonly property string hostNewsFeedStaging: Deployment.newsFeedHostStaging
    readonly property string hostSupportWebsite: Deployment.supportHost
    readonly property string supportAuthorizeCameraMicrophoneAndAccessibilityFeatureOnMacos: "miscellaneous/authorize-camera-microphone-and-accessibility-feature-on-macos/"
    readonly property string supportCorvaneInDetail: "corvane-app/"
    readonly property string supportFirstStepsJoinAnCorvaneRoom: supportFirstStepsYourStartInCorvane + "join-an-corvane-room/"
    readonly property string supportFirstStepsYourStartInCorvane: "first-steps/your-start-in-corvane/"
    readonly property string supportSystemAndNetworkRequirements: "miscellaneous/technical-information/system-and-network-requirements/"

    function accessibilityNote() {
        openUrl(internal.marketingBase() + "accessibility-note#accessibility-client");
    }
    function companyGeneralSettings() {
        openUrl(internal.companyManagement("general"));
    }
    function contactForm() {
        openUrl(internal.marketingBase() + "support/");
    }
    function downloads() {
        openUrl(internal.marketingBase() + "download/");
    }
    function login() {
        internal.openPage("login");
    }
    function marketingWebsite() {
        openUrl(internal.marketingBase());
    }
    // The meeting service's address of a meeting, in the interface language.
    function meetingLink(url) {
        const address = url === undefined || url === null ? "" : String(url);
        console.assert(address !== "", "url is missing!");
        if (address === "")
            return;
        openUrl(address + "?locale=" + ZentraUtils.getLanguageTag(internal.language()) + "&" + internal.clientType);
    }
    // Opens |arg| in the desktop's handler when it is a web or mail address.
    function openUrl(arg) {
        if (!allowExternalLinks)
            return;
        const address = arg === undefined || arg === null ? "" : String(arg);
        const match = /^([A-Za-z][A-Za-z0-9+.-]*):/.exec(address);
        const scheme = match ? match[1].toLowerCase() : "";
        if (internal.allowedSchemes.indexOf(scheme) < 0) {
            console.warn("ExternalLink: refused to open an address; scheme:", scheme === "" ? "(none)" : scheme);
            return;
        }
        if (!Qt.openUrlExternally(address)) {
            console.warn("ExternalLink: the desktop opened no application for an address; scheme:", scheme);
            root.openFailed();
        }
    }
    function passwordReset() {
        internal.openPage("reset-password");
    }
    function privacyStatement() {
        openUrl(internal.marketingBase() + "privacy/");
    }
    function profile() {
        internal.openPage("profile");
    }
    function releaseNotes() {
        openUrl(internal.supportBase() + "release-notes/");
    }
    function roomGeneralSettings(roomId) {
        internal.openRoomManagement(roomId, "general");
    }
    function roomGroupLinks(roomId) {
        internal.openRoomManagement(roomId, "shareable-group-links");
    }
    function roomGuestLinks(roomId) {
        internal.openRoomManagement(roomId, "external-members");
    }
    function roomManagement() {
        internal.openPage("room-structure");
    }
    // |id|: an article path of the support properties; empty: the start page.
    function supportCenter(id) {
        openUrl(internal.supportBase() + (id === undefined || id === null ? "" : String(id)));
    }
    function terms() {
        openUrl(internal.marketingBase() + "terms/");
    }
    function termsAppendix1() {
        openUrl(internal.marketingBase() + "terms/appendix-1/");
    }
    function termsAppendix2() {
        openUrl(internal.marketingBase() + "terms/appendix-2/");
    }
    function tutorials() {
        openUrl(internal.marketingBase() + "tutorials/");
    }

    QtObject {
        id: internal

        readonly property var allowedSchemes: ["https", "http", "mailto"]
        readonly property string clientType: Platform.osWasm ? "clientType=webclient" : "clientType=native"

        function companyId() {
            const service = App.clientService;
            return service && service.companyId !== undefined ? String(service.companyId) : "";
        }
        function companyManagement(tab) {
            return webAppBase() + "settings/" + tab + "?companyId=" + encodeURIComponent(companyId()) + "&" + clientType;
        }
        // The core setting at the moment of the call.
        function language() {
            const setting = App.coreSettings.setting("Language");
            return setting ? String(setting.value) : "";
        }
        function marketingBase() {
            return "https://" + Deployment.webDomain + "/" + language() + "/";
        }
        function openPage(path) {
            console.assert(path, "path is missing!");
            if (!path)
                return;
            root.openUrl(webAppBase() + path + (path.indexOf("?") < 0 ? "?" : "&") + clientType);
        }
        function openRoomManagement(roomId, tab) {
            const id = roomId === undefined || roomId === null ? "" : String(roomId);
            console.assert(id !== "", "roomId is missing!");
            if (id === "")
                return;
            root.openUrl(webAppBase() + "room/" + encodeURIComponent(id) + "/edit/" + tab + "?companyId="
                         + encodeURIComponent(companyId()) + "&" + clientType);
        }
        function supportBase() {
            return "https://" + root.hostSupportWebsite + "/" + language() + "/";
        }
        // The company's vanity subdomain when it is a valid DNS label, else the
        // default one of the platform environment.
        function webAppBase() {
            const service = App.clientService;
            const vanity = service && service.vanitySubdomain ? String(service.vanitySubdomain) : "";
            let subdomain = "";
            if (vanity !== "") {
                if (/^[A-Za-z0-9-]{1,63}$/.test(vanity))
                    subdomain = vanity;
                else
                    console.warn("ExternalLink: the vanity subdomain is no valid DNS label; using the default subdomain");
            }
            if (subdomain === "") {
                const production = service && service.platformEnv
                    && service.platformEnv.environment === PlatformEnv.Production;
                subdomain = production ? Deployment.webAppSubdomainProduction : Deployment.webAppSubdomainOther;
            }
            return "https://" + subdomain + "." + Deployment.webDomain + "/#/";
        }
    }
}
