import QtQuick
import QtTest
import Corvane
import Corvane.Settings
import Corvane.Util
import CorvaneTest
import ruzazu

// External links and user surveys, checked through the URL recorder: nothing
// is opened.
TestCase {
    id: testCase

    function cleanup() {
        App.clientService.vanitySubdomain = "";
        App.clientService.companyId = "";
        App.coreSettings.setting("Language").value = "en";
        ExternalLink.allowExternalLinks = true;
        // Developer mode offers the survey (the test build's environment alone does not).
        App.devMode = true;
        OpenedUrls.clear();
    }
    function initTestCase() {
        App.devMode = true;
        OpenedUrls.install(["https", "http", "mailto", "file", "javascript", "data", "corvane-custom", "FILE"]);
    }
    function opened() {
        const urls = OpenedUrls.urls();
        OpenedUrls.clear();
        return urls;
    }
    function query(url) {
        const result = {};
        for (const pair of url.substring(url.indexOf("?") + 1).split("&")) {
            const parts = pair.split("=");
            result[decodeURIComponent(parts[0])] = decodeURIComponent(parts[1]);
        }
        return result;
    }

    function test_web_application_pages_data() {
        // The client is built for one deployment: its platform environment is always production.
        compare(App.clientService.platformEnv.environment, PlatformEnv.Production);
        return [{
                "tag": "default subdomain",
                "vanity": "",
                "host": "app.corvane.example"
            }, {
                "tag": "vanity subdomain",
                "vanity": "acme-team",
                "host": "acme-team.corvane.example"
            }, {
                "tag": "vanity subdomain of 63 characters",
                "vanity": "a".repeat(63),
                "host": "a".repeat(63) + ".corvane.example"
            }];
    }
    function test_web_application_pages(data) {
        App.clientService.vanitySubdomain = data.vanity;
        App.clientService.companyId = "c 1&2";
        ExternalLink.login();
        ExternalLink.passwordReset();
        ExternalLink.profile();
        ExternalLink.roomManagement();
        ExternalLink.companyGeneralSettings();
        ExternalLink.roomGeneralSettings("r#1");
        ExternalLink.roomGroupLinks("room2");
        ExternalLink.roomGuestLinks("room3");
        const base = "https://" + data.host + "/#/";
        compare(opened(), [base + "login?clientType=native", base + "reset-password?clientType=native", base
                           + "profile?clientType=native", base + "room-structure?clientType=native", base
                           + "settings/general?companyId=c%201%262&clientType=native", base
                           + "room/r%231/edit/general?companyId=c%201%262&clientType=native", base
                           + "room/room2/edit/shareable-group-links?companyId=c%201%262&clientType=native", base
                           + "room/room3/edit/external-members?companyId=c%201%262&clientType=native"]);
    }

    // A vanity subdomain that is no DNS label is not used, and its value is not logged.
    function test_invalid_vanity_subdomain() {
        App.clientService.vanitySubdomain = "evil.example/x?";
        ExternalLink.profile();
        App.clientService.vanitySubdomain = "b".repeat(64);
        TestHelper.startMessageCapture();
        ExternalLink.login();
        const messages = TestHelper.takeMessages();
        compare(opened(), ["https://app.corvane.example/#/profile?clientType=native",
                           "https://app.corvane.example/#/login?clientType=native"]);
        verify(messages.some(m => m.indexOf("vanity subdomain") >= 0), messages.join("\n"));
        verify(!messages.some(m => m.indexOf("evil") >= 0), messages.join("\n"));
    }

    // The language of the moment of each call.
    function test_marketing_and_support_follow_the_language() {
        ExternalLink.privacyStatement();
        App.coreSettings.setting("Language").value = "de";
        ExternalLink.privacyStatement();
        ExternalLink.supportCenter(ExternalLink.supportFirstStepsJoinAnCorvaneRoom);
        ExternalLink.releaseNotes();
        ExternalLink.accessibilityNote();
        compare(opened(), ["https://corvane.example/en/privacy/", "https://corvane.example/de/privacy/",
                           "https://support.corvane.example/de/first-steps/your-start-in-corvane/join-an-corvane-room/",
                           "https://support.corvane.example/de/release-notes/",
                           "https://corvane.example/de/accessibility-note#accessibility-client"]);
    }

    function test_meeting_link() {
        ExternalLink.meetingLink("https://app.corvane.example/#/meeting/abc");
        compare(opened(), ["https://app.corvane.example/#/meeting/abc?locale=en-US&clientType=native"]);
        ExternalLink.meetingLink("");
        ExternalLink.roomGeneralSettings("");
        compare(opened(), [], "missing arguments open nothing");
    }

    function test_refused_schemes_data() {
        return [{
                "tag": "file",
                "url": "file:///etc/passwd",
                "scheme": "file"
            }, {
                "tag": "javascript",
                "url": "javascript:alert(1)",
                "scheme": "javascript"
            }, {
                "tag": "data",
                "url": "data:text/html,<b>x</b>",
                "scheme": "data"
            }, {
                "tag": "custom",
                "url": "corvane-custom://join/1",
                "scheme": "corvane-custom"
            }, {
                "tag": "capital FILE",
                "url": "FILE:///etc/passwd",
                "scheme": "file"
            }];
    }
    function test_refused_schemes(data) {
        TestHelper.startMessageCapture();
        ExternalLink.openUrl(data.url);
        const warnings = TestHelper.takeMessages().filter(m => m.indexOf("refused") >= 0);
        compare(opened(), []);
        compare(warnings.length, 1);
        verify(warnings[0].indexOf(data.scheme) >= 0 && warnings[0].indexOf("passwd") < 0 && warnings[0].indexOf("alert") < 0,
               warnings[0]);
    }
    function test_allowed_schemes() {
        ExternalLink.openUrl("HTTPS://corvane.example/x");
        ExternalLink.openUrl("http://corvane.example/y");
        ExternalLink.openUrl("mailto:help@corvane.example");
        compare(opened().length, 3);
        ExternalLink.allowExternalLinks = false;
        ExternalLink.downloads();
        compare(opened(), []);
    }

    function test_survey_unavailable_opens_nothing() {
        App.devMode = false;
        verify(!app.uiFeatureAccessManager.featureUserSurveyAvailable);
        compare(app.userSurvey.openMeetingQualitySurvey(5), false);
        compare(opened(), []);
    }

    function test_audio_survey() {
        AppFixtures.setAudioCpuLoad(12.3456);
        compare(app.userSurvey.openAudioQualitySurvey(), true);
        const urls = opened();
        compare(urls.length, 1);
        verify(urls[0].startsWith("https://surveys.corvane.example/s/exampleaudioquality00001?"), urls[0]);
        const parameters = query(urls[0]);
        compare(parameters["sec"], parameters["ece"]);
        compare(parameters["sec"], "true");
        compare(parameters["cpu"], "12.35");
        compare(parameters["vad"], "0.40");
        compare(parameters["ptt"], "false");
        compare(parameters["os"], Qt.platform.os);
        verify(parameters["ver"].indexOf("[") >= 0);
    }
    // Parameters with reserved and non-ASCII characters are percent-encoded.
    function test_survey_parameters_are_encoded() {
        compare(app.userSurvey.openMeetingQualitySurvey("a&b=c #ü"), true);
        const url = opened()[0];
        verify(url.indexOf("rating=a%26b%3Dc%20%23%C3%BC") >= 0, url);
        compare(query(url)["rating"], "a&b=c #ü");
    }

    Item {
        id: app

        property DynSettingsApp settings: DynSettingsApp {}
        property var settingsAudioInputDevice: DynSettingsAudioDeviceInput {}
        property UIFeatureAccessManager uiFeatureAccessManager: UIFeatureAccessManager {}
        property FormbricksUserSurvey userSurvey: FormbricksUserSurvey {}
        property var userProxyModel: null
    }
}
