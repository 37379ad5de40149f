import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.Util
import CorvaneTest
import ruzazu

// The home view's parts: level and count indicators, avatar and badges, the
// profile, company and logout dialogs, the layout toggle and the consent notice.
Item {
    height: 600
    width: 800

    // Key presses reach the test's own window: the consent notice opens there.
    Item {
        id: keyStage

        anchors.fill: parent
    }

    ZentraWindow {
        id: window

        height: 700
        visible: true
        width: 1000

        HomeTestApp {
            id: app

            Item {
                id: stage

                anchors.fill: parent
            }
        }
    }

    Component { id: micLevel; IndicatorMicrophoneInputLevel { height: 20 } }
    Component { id: jitter; Item { height: 50; width: 20; property alias indicator: indicatorItem; IndicatorJitterBufferDepth { id: indicatorItem } } }
    Component { id: userCount; IndicatorRoomUserCount {} }
    Component { id: avatar; Avatar {} }
    Component { id: badgeUser; BadgeUser {} }
    Component { id: badgeBuildEnv; BadgeBuildEnv {} }
    Component { id: profileDialog; DialogPlatformSelfUserProfile {} }
    Component { id: accountSwitch; DialogPlatformAccountSwitch {} }
    Component { id: logoutAlert; DialogPlatformLogoutAlert {} }
    Component { id: layoutToggle; ButtonRoundRoomListLayout {} }
    Component { id: consent; DialogRecordingConsentInformation {} }
    Component {
        id: popoutButton

        Rectangle {
            property alias menu: menuItem
            property int leftClicks: 0

            height: 40
            width: 40

            MouseArea {
                acceptedButtons: Qt.LeftButton
                anchors.fill: parent

                onClicked: parent.leftClicks += 1
            }
            ContentPopoutMenu {
                id: menuItem
            }
        }
    }
    Component {
        id: popoutContent

        QtObject {
            property bool isOpen: false
            property int toggles: 0

            function toggle() {
                toggles += 1;
                isOpen = !isOpen;
            }
        }
    }
    Component {
        id: fakeUser

        QtObject {
            property var audioMedia: null
            property string id: "u-remote"
            property bool self: false
            property string subroomId: ""
        }
    }
    Component {
        id: fakeInfo

        QtObject {
            property string city: ""
            property string email: ""
            property string initials: "ab"
            property string name: "Ada"
        }
    }
    SignalSpy {
        id: logoutSpy

        signalName: "requestLogout"
        target: App.clientService
    }

    TestCase {
        id: testCase

        name: "HomeParts"
        when: windowShown

        function make(component, properties) {
            const item = createTemporaryObject(component, stage, properties || {});
            verify(item);
            return item;
        }
        function dots(indicator) {
            const result = [];
            const visit = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i];
                    if (child.objectName === "IndicatorMicrophoneInputLevel dot")
                        result.push(child);
                    else
                        visit(child);
                }
            };
            visit(indicator);
            return result.sort((a, b) => a.index - b.index);
        }

        function init() {
            tryCompare(window, "visible", true);
            App.audioDeviceManager.decibel = 0;
            app.settingsAudioInputDevice.levelVAD.value = 0.4;
            app.settings.userColorCodes.value = true;
            app.settings.showUpdateChannelBadge.value = true;
            // A directory with a structure, and the preview on: the tree layout is offered.
            AppFixtures.setRooms([{ "id": "d-1", "name": "Team", "type": "department" },
                                  { "id": "r-1", "name": "Daily", "parentId": "d-1" }]);
            app.settings.enablePlatformRoomListTreeViewFeaturePreview.value = true;
            App.clientService.clearCalls();
            App.clientService.companyId = "";
            App.clientService.company = null;
            Platform.forcedPlatform = Platform.ForcedPlatformOff;
            AppFixtures.setBackendPermissions({});
            AppFixtures.setCompanies([]);
            logoutSpy.clear();
        }

        function test_dotCount_data() {
            return [{ tag: "20 wide", width: 20, count: 3 }, { tag: "224 wide", width: 224, count: 11 }];
        }
        function test_dotCount(data) {
            const indicator = make(micLevel, { "width": data.width, "minIndicatorWidth": 16, "minSpacing": 4 });
            compare(dots(indicator).length, data.count);
        }

        function test_dotColours_data() {
            const d = "veryLow", w = "low", g = "good";
            return [
                { tag: "V 0.4", vad: 0.4, looks: [d, d, d, d, w, w, w, g, g, g, g] },
                { tag: "V 0", vad: 0, looks: [w, w, w, g, g, g, g, g, g, g, g] },
                { tag: "V 1", vad: 1, looks: [d, d, d, d, d, d, d, d, d, d, w] }
            ];
        }
        function test_dotColours(data) {
            app.settingsAudioInputDevice.levelVAD.value = data.vad;
            const indicator = make(micLevel, { "width": 224, "minIndicatorWidth": 16, "minSpacing": 4 });
            tryCompare(indicator, "isActive", true);
            compare(app.audio.decibelRegistrations, 1);
            // The maximum level lights every dot.
            App.audioDeviceManager.decibel = 0.85;
            compare(dots(indicator).map(dot => dot.look), data.looks);
            const first = dots(indicator)[0].children[0];
            const expected = { "veryLow": DesignTokens.colorFeedbackDangerBase, "low": DesignTokens.colorFeedbackWarningBase,
                               "good": DesignTokens.colorFeedbackInfoLight1 }[data.looks[0]];
            tryVerify(() => Qt.colorEqual(first.color, expected), 3000);
        }

        function test_levelLightsFromTheLeftAndStopsWhenDisabled() {
            const indicator = make(micLevel, { "width": 224, "minIndicatorWidth": 16, "minSpacing": 4 });
            tryCompare(indicator, "isActive", true);
            compare(dots(indicator).filter(dot => dot.lit).length, 0, "no level lights nothing");
            App.audioDeviceManager.decibel = 0.01;
            compare(dots(indicator).filter(dot => dot.lit).length, 1, "any level lights the first dot");
            App.audioDeviceManager.decibel = 0.425;
            compare(dots(indicator).filter(dot => dot.lit).length, 6);
            indicator.enabled = false;
            tryCompare(app.audio, "decibelRegistrations", 0);
            compare(dots(indicator).filter(dot => dot.lit).length, 0);
            tryCompare(indicator, "opacity", 0.5);
        }

        function test_jitterWithoutAudioMedia() {
            App.devMode = true;
            app.settingsDev.enableJitterBufferDebugging.value = true;
            const holder = make(jitter);
            holder.indicator.user = createTemporaryObject(fakeUser, testCase);
            tryCompare(holder.indicator, "status", Loader.Ready);
            compare(holder.indicator.item.depth, -1);
            compare(findChild(holder.indicator.item, "IndicatorJitterBufferDepth level").height, 0);
            compare(holder.indicator.width, 5);
            compare(holder.indicator.height, 40);
            app.settingsDev.enableJitterBufferDebugging.value = false;
            verify(!holder.indicator.active);
            App.devMode = false;
        }

        function test_countBadgeBehindDialog() {
            const badge = make(userCount);
            verify(badge.enabled);
            const alert = make(logoutAlert);
            alert.open();
            tryVerify(() => alert.dialog && alert.dialog.isOpen);
            tryCompare(badge, "enabled", false);
            alert.close();
            tryCompare(alert, "isOpen", false);
            tryCompare(badge, "enabled", true);
        }

        function test_avatar_data() {
            return [
                { tag: "failed https picture", url: "https://127.0.0.1:1/none.png", initials: "ab", loads: true, shows: "initials" },
                { tag: "http picture is never fetched", url: "http://example.invalid/a.png", initials: "ab", loads: false, shows: "initials" },
                { tag: "file picture is never fetched", url: "file:///etc/hostname", initials: "", loads: false, shows: "icon" },
                { tag: "no initials", url: "", initials: "", loads: false, shows: "icon" }
            ];
        }
        function test_avatar(data) {
            const item = make(avatar, { "avatarImageUrl": data.url, "initials": data.initials });
            const picture = findChild(item, "Avatar picture");
            compare(String(picture.source) !== "", data.loads);
            // Requested but not loaded (loading, or refused: the reader's report
            // of the refusal is not awaited, it can take long under load).
            if (data.loads)
                verify(picture.status === Image.Loading || picture.status === Image.Error, picture.status);
            verify(!item.pictureShown);
            compare(findChild(item, "Avatar initials").active, data.shows === "initials");
            compare(findChild(item, "Avatar icon").active, data.shows === "icon");
        }

        function test_avatarInitialsAreTwoCharacters() {
            const item = make(avatar, { "initials": "abc", "size": 40 });
            const text = findChild(item, "Avatar initials").item;
            compare(text.text, "ab");
            compare(text.font.capitalization, Font.AllUppercase);
            compare(text.size, 18);
        }

        function test_userBadges() {
            const plain = make(badgeUser, { "platformUser": { "id": "u-1", "initials": "" } });
            verify(findChild(plain, "BadgeUser icon").visible);
            const pair = MathHelper.getUserColorPair("u-1");
            verify(Qt.colorEqual(findChild(plain, "BadgeUser icon").color, pair.fg));
            verify(Qt.colorEqual(plain.color, pair.bg));
            const other = make(badgeUser, { "platformUser": { "id": "u-2", "initials": "XYZ" } });
            compare(findChild(other, "BadgeUser initials").text, "XY");
            app.settings.userColorCodes.value = false;
            verify(Qt.colorEqual(plain.color, other.color));
            verify(Qt.colorEqual(plain.color, DesignTokens.colorBackgroundControlBase));
            compare(plain.border.width, 0);
        }

        function test_buildEnvBadge_data() {
            return [
                { tag: "stable", env: BuildEnv.StagingStable, label: "Stable" },
                { tag: "beta", env: BuildEnv.StagingBeta, label: "Beta" },
                { tag: "internal", env: BuildEnv.StagingInternal, label: "Internal" },
                { tag: "insider", env: BuildEnv.ProductionInsider, label: "Insider" },
                { tag: "dev", env: BuildEnv.Dev, label: "Dev" },
                { tag: "production", env: BuildEnv.Production, label: "" }
            ];
        }
        function test_buildEnvBadge(data) {
            const badge = make(badgeBuildEnv, { "buildEnv": data.env });
            compare(badge.buildEnvFeaturesLabel, data.label);
            compare(badge.visible, data.label !== "");
            app.settings.showUpdateChannelBadge.value = false;
            verify(!badge.visible);
        }

        function test_profileCard_data() {
            return [
                { tag: "city and e-mail", city: "Graz", email: "a@b.c", detail: "Graz \u2022 a@b.c", edit: true },
                { tag: "no e-mail", city: "Graz", email: "", detail: "Graz", edit: false },
                { tag: "no city, no e-mail", city: "", email: "", detail: "", edit: false }
            ];
        }
        function test_profileCard(data) {
            const info = createTemporaryObject(fakeInfo, testCase, { "city": data.city, "email": data.email });
            const dialog = make(profileDialog, { "platformSelfUserInfo": info });
            dialog.open();
            tryVerify(() => dialog.dialog && dialog.dialog.isOpen);
            const detail = findChild(dialog.dialog, "DialogPlatformSelfUserProfile detail");
            compare(detail.visible, data.detail !== "");
            // (A hidden item takes no room in its column.)
            if (data.detail !== "")
                compare(detail.children[1].text, data.detail);
            compare(findChild(dialog.dialog, "DialogPlatformSelfUserProfile edit").visible, data.edit);
            // Desktops never offer the company settings.
            verify(!findChild(dialog.dialog, "DialogPlatformSelfUserProfile company settings").visible);
            verify(findChild(dialog.dialog, "DialogPlatformSelfUserProfile avatar").visible);
            const spy = createTemporaryQmlObject("import QtQuick; SignalSpy { signalName: 'wantsToLogout' }", testCase);
            spy.target = dialog;
            mouseClick(findChild(dialog.dialog, "DialogPlatformSelfUserProfile logout"));
            compare(spy.count, 1);
            dialog.close();
            tryCompare(dialog, "isOpen", false);
        }

        function test_profileAvatarHiddenInALowWindow() {
            window.height = 500;
            tryCompare(app.screenBreakpointHelper, "heightBelowSM", true);
            const info = createTemporaryObject(fakeInfo, testCase);
            const dialog = make(profileDialog, { "platformSelfUserInfo": info });
            dialog.open();
            tryVerify(() => dialog.dialog && dialog.dialog.isOpen);
            verify(!findChild(dialog.dialog, "DialogPlatformSelfUserProfile avatar").visible);
            dialog.close();
            tryCompare(dialog, "isOpen", false);
            window.height = 700;
            tryCompare(app.screenBreakpointHelper, "heightBelowSM", false);
        }

        function test_companyView_data() {
            return [
                { tag: "one company", several: false },
                { tag: "several companies", several: true }
            ];
        }
        function test_companyView(data) {
            Platform.forcedPlatform = Platform.ForcedPlatformIOS;
            AppFixtures.setBackendPermissions({ "manageCompany": true });
            AppFixtures.setCompanies([{ "id": "c-1", "displayName": "<b>x</b>" }]);
            App.clientService.company = App.clientService.companyModel.get(0);
            const info = createTemporaryObject(fakeInfo, testCase);
            const dialog = make(profileDialog, { "platformSelfUserInfo": info, "showCompanySwitchButton": data.several });
            dialog.open();
            tryVerify(() => dialog.dialog && dialog.dialog.isOpen);
            const button = findChild(dialog.dialog, "DialogPlatformSelfUserProfile company settings");
            verify(button.visible);
            mouseClick(button);
            const title = findChild(dialog.dialog, "DialogPlatformSelfUserProfile company title");
            verify(title);
            // The name is escaped before it fills the rich text.
            compare(title.text, "Company settings<br>&lt;b&gt;x&lt;/b&gt;");
            verify(findChild(dialog.dialog, "DialogPlatformSelfUserProfile company management").visible);
            compare(findChild(dialog.dialog, "DialogPlatformSelfUserProfile switch company").visible, data.several);
            dialog.close();
            tryCompare(dialog, "isOpen", false);
            // Each opening starts at the profile view.
            dialog.open();
            tryVerify(() => dialog.dialog && dialog.dialog.isOpen);
            verify(findChild(dialog.dialog, "DialogPlatformSelfUserProfile profile").visible);
            dialog.close();
            tryCompare(dialog, "isOpen", false);
        }

        function rows(dialog) {
            const result = [];
            const visit = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    if (item.children[i].objectName === "DialogPlatformAccountSwitch row")
                        result.push(item.children[i]);
                    visit(item.children[i]);
                }
            };
            visit(dialog.dialog.panel);
            return result;
        }
        function test_companyChoice() {
            AppFixtures.setCompanies([{ "id": "c-2", "displayName": "Zeta" }, { "id": "c-1", "displayName": "Alpha" },
                                      { "id": "c-3", "displayName": "" }]);
            App.clientService.companyId = "c-1";
            const dialog = make(accountSwitch);
            compare(dialog.companyProxyModel.size, 3);
            dialog.open();
            tryVerify(() => dialog.dialog && dialog.dialog.isOpen);
            tryCompare(rows(dialog), "length", 3);
            const texts = rows(dialog).map(row => row.text).sort();
            compare(texts, ["Alpha", "Zeta", "c-3"]);
            const current = rows(dialog).find(row => row.text === "Alpha");
            verify(current.checked);
            compare(current.Accessible.name, "Alpha, Select company");
            // The list changes while open: the choice follows and stays open.
            AppFixtures.setCompanies([{ "id": "c-2", "displayName": "Zeta" }, { "id": "c-1", "displayName": "Alpha" },
                                      { "id": "c-3", "displayName": "" }, { "id": "c-4", "displayName": "Beta" }]);
            tryCompare(rows(dialog), "length", 4);
            verify(dialog.dialog.isOpen);
            mouseClick(rows(dialog).find(row => row.text === "Alpha"));
            tryCompare(dialog, "isOpen", false);
            compare(App.clientService.callsOf("switchCompany").length, 0, "the current company only closes");
            dialog.open();
            tryVerify(() => dialog.dialog && dialog.dialog.isOpen);
            tryCompare(rows(dialog), "length", 4);
            const beta = rows(dialog).find(row => row.text === "Beta");
            mouseClick(findChild(beta, "DialogPlatformAccountSwitch select"));
            tryCompare(dialog, "isOpen", false);
            compare(App.clientService.callsOf("switchCompany")[0].arguments, ["c-4"]);
        }

        function test_companyChoiceNarrow() {
            AppFixtures.setCompanies([{ "id": "c-1", "displayName": "Alpha" }, { "id": "c-2", "displayName": "Beta" }]);
            window.width = 500;
            tryCompare(app.screenBreakpointHelper, "widthBelowSM", true);
            const dialog = make(accountSwitch);
            dialog.open();
            tryVerify(() => dialog.dialog && dialog.dialog.isOpen);
            tryCompare(rows(dialog), "length", 2);
            const beta = rows(dialog).find(row => row.text === "Beta");
            verify(!findChild(beta, "DialogPlatformAccountSwitch select").visible);
            compare(beta.height, DesignTokens.sizeHeightListItemSmall);
            mouseClick(beta);
            tryCompare(dialog, "isOpen", false);
            compare(App.clientService.callsOf("switchCompany")[0].arguments, ["c-2"]);
            window.width = 1000;
        }

        function test_logout() {
            app.autoShowCompanySwitchDialog = false;
            const alert = make(logoutAlert);
            alert.open();
            tryVerify(() => alert.dialog && alert.dialog.isOpen);
            mouseClick(findChild(alert.dialog, "DialogPlatformLogoutAlert cancel"));
            tryCompare(alert, "isOpen", false);
            compare(logoutSpy.count, 0);
            alert.open();
            tryVerify(() => alert.dialog && alert.dialog.isOpen);
            mouseClick(findChild(alert.dialog, "DialogPlatformLogoutAlert logout"));
            compare(logoutSpy.count, 1);
            compare(App.clientService.callsOf("requestLogout")[0].arguments, [true]);
            verify(app.autoShowCompanySwitchDialog);
            tryCompare(alert, "isOpen", false);
        }

        function test_layoutToggle() {
            app.settings.layoutTypeHomeViewRoomList.value = LayoutTypes.Grid;
            const button = make(layoutToggle, { "setting": app.settings.layoutTypeHomeViewRoomList });
            compare(button.text, "List layout");
            mouseClick(button);
            compare(app.settings.layoutTypeHomeViewRoomList.value, LayoutTypes.List);
            compare(button.text, "Tree layout");
            mouseClick(button);
            compare(app.settings.layoutTypeHomeViewRoomList.value, LayoutTypes.Tree);
            verify(app.uiFeatureAccessManager.featureRoomListTreeViewAvailable);
            verify(button.visible);
            // The toggle follows the window's feature access: no preview, or no structure, no toggle.
            app.settings.enablePlatformRoomListTreeViewFeaturePreview.value = false;
            verify(!button.visible);
            app.settings.enablePlatformRoomListTreeViewFeaturePreview.value = true;
            verify(button.visible);
            AppFixtures.setRooms([{ "id": "r-1", "name": "Daily" }]);
            verify(!app.uiFeatureAccessManager.featureRoomListTreeViewAvailable);
            verify(!button.visible);
        }

        function test_popoutMenu() {
            const button = make(popoutButton);
            const content = createTemporaryObject(popoutContent, testCase);
            button.menu.popoutContent = content;
            mouseClick(button, 20, 20, Qt.RightButton);
            tryCompare(button.menu, "isOpen", true);
            const entry = () => findChild(findChild(button.menu, "ContentPopoutMenu menu").item, "SelectMenuPopoutContent entry");
            tryVerify(() => entry() !== null);
            compare(entry().text, "Pop out");
            mouseClick(entry());
            compare(content.toggles, 1);
            tryCompare(button.menu, "isOpen", false);
            mouseClick(button, 20, 20, Qt.RightButton);
            tryVerify(() => entry() !== null);
            compare(entry().text, "Pop in");
            button.menu.toggle();
            tryCompare(button.menu, "isOpen", false);
            // The left button still reaches the button below.
            mouseClick(button, 20, 20);
            compare(button.leftClicks, 1);
            // Without several windows no menu opens.
            Platform.forcedPlatform = Platform.ForcedPlatformIOS;
            verify(!button.menu.enabled);
        }

        function test_consentNotice() {
            const notice = createTemporaryObject(consent, keyStage);
            let started = 0;
            notice.open(() => started++);
            tryVerify(() => notice.dialog && notice.dialog.isOpen);
            const box = findChild(notice.dialog, "DialogRecordingConsentInformation box");
            const next = findChild(notice.dialog, "DialogRecordingConsentInformation continue");
            verify(!next.enabled);
            mouseClick(box);
            verify(box.checked);
            verify(next.enabled);
            keyClick(Qt.Key_Escape);
            tryCompare(notice, "isOpen", false);
            compare(started, 0, "Escape starts nothing");
            notice.open(() => started++);
            tryVerify(() => notice.dialog && notice.dialog.isOpen);
            const boxAgain = findChild(notice.dialog, "DialogRecordingConsentInformation box");
            verify(!boxAgain.checked, "unticked at every opening");
            mouseClick(boxAgain);
            mouseClick(findChild(notice.dialog, "DialogRecordingConsentInformation continue"));
            tryCompare(notice, "isOpen", false);
            compare(started, 1);
        }
    }
}
