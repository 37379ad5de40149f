import QtQuick
import QtTest
import Corvane.Components
import Corvane.Settings
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The logo: stock, company or none as the signed-in company wants; company
// logos over a loopback HTTPS server with their retries; the build badge and
// its presses; pictures.
TestCase {
    id: testCase

    property var host: null
    property var logo: null

    height: 300
    name: "Logos"
    visible: true
    when: windowShown
    width: 400

    AppStub {
        id: app

        property DynSettingsApp settings: DynSettingsApp {}
    }
    TestHttpsServer {
        id: server
    }
    Component {
        id: logoComponent

        Logo {
            canShowEnvBadge: true
            height: 24
            x: 20
            y: 20
        }
    }

    function make(properties) {
        logo = logoComponent.createObject(testCase, properties || {});
        return logo;
    }

    function init() {
        AppFixtures.setCompany({});
        App.appState.viewState = AppState.Stage;
        app.settings.showUpdateChannelBadge.value = true;
    }

    function cleanup() {
        if (logo)
            logo.destroy();
        logo = null;
        if (host)
            host.destroy();
        host = null;
        AppFixtures.setCompany({});
        wait(0);
    }

    function company(properties) {
        const base = { id: "c1", displayName: "Checkers", brandingEnabled: true, logoUrlNormal: "", logoUrlHdpi: "",
                       stockBrandingDisabled: false, showCustomLogoInRoom: false };
        AppFixtures.setCompany(Object.assign(base, properties));
    }

    function shown() {
        if (!logo.item || !logo.visible)
            return "nothing";
        if (logo.item.objectName === "Logo stock")
            return "stock";
        if (logo.item.objectName === "Logo company")
            return "company";
        return logo.item.objectName;
    }

    function square() {
        return findChild(logo, "Logo company square");
    }

    function picture() {
        return findChild(square(), "LogoCompanySquare picture");
    }

    function retryTimer() {
        const item = square();
        for (let i = 0; i < item.data.length; ++i) {
            if (item.data[i].objectName === "retryTimer")
                return item.data[i];
        }
        return null;
    }

    function test_choice_data() {
        const address = "https://127.0.0.1:1/logo48.png";
        return [
            { tag: "no company", company: null, shown: "stock" },
            { tag: "branding with a logo", company: { logoUrlNormal: address }, shown: "company" },
            { tag: "branding without a logo", company: { logoUrlNormal: "" }, shown: "stock" },
            { tag: "branding with only a high-density logo", company: { logoUrlHdpi: address }, shown: "stock" },
            { tag: "no logo, stock branding disabled", company: { stockBrandingDisabled: true }, shown: "nothing" },
            { tag: "branding off", company: { brandingEnabled: false, logoUrlNormal: address }, shown: "stock" },
            { tag: "in a room that hides the logo", company: { logoUrlNormal: address }, inRoom: true, shown: "stock" },
            { tag: "in a room, hidden, stock disabled", company: { logoUrlNormal: address, stockBrandingDisabled: true }, inRoom: true, shown: "nothing" },
            { tag: "in a room that shows it", company: { logoUrlNormal: address, showCustomLogoInRoom: true }, inRoom: true, shown: "company" },
        ];
    }
    function test_choice(data) {
        if (data.company)
            company(data.company);
        make();
        if (data.inRoom)
            logo.showCustomLogo = Qt.binding(() => !!App.clientService.company && App.clientService.company.showCustomLogoInRoom);
        tryVerify(() => shown() === data.shown, 2000, shown());
    }

    function test_sign_in_switches_to_company_logo() {
        make();
        compare(shown(), "stock");
        verify(!logo.isCustomLogo);
        server.setPicture("/logo48.png", 48, 48, "#cc2233");
        company({ logoUrlNormal: server.url("/logo48.png") });
        verify(logo.isCustomLogo);
        compare(shown(), "company");
        compare(square().imageUrl, server.url("/logo48.png"));
        tryVerify(() => picture() && picture().status === Image.Ready, 5000);
        compare(server.requestCount("/logo48.png"), 1);
        compare(picture().sourceSize.width, 48);
    }

    function test_address_that_is_not_https_shows_stock_logo_data() {
        return [
            { tag: "http", url: "http://127.0.0.1:1/logo.png", scheme: "http" },
            { tag: "file", url: "file:///etc/passwd", scheme: "file" },
            { tag: "data", url: "data:image/png;base64,AAAA", scheme: "data" },
            { tag: "no scheme", url: "logo.png", scheme: "without a scheme" },
        ];
    }
    function test_address_that_is_not_https_shows_stock_logo(data) {
        TestHelper.startMessageCapture();
        company({ logoUrlNormal: data.url });
        make();
        const messages = TestHelper.takeMessages().filter(m => m.indexOf("company logo") >= 0);
        compare(shown(), "stock");
        verify(!logo.isCustomLogo);
        compare(messages.length, 1, messages.join("\n"));
        verify(messages[0].indexOf(data.scheme) >= 0, messages[0]);
    }

    // A failing address shows the broken image and is tried again after 1, 2,
    // 4 and 8 seconds (the timer's intervals, fired at once here); a success
    // starts over at 1 second; the wait stops growing at five minutes.
    function test_retries() {
        server.setStatus("/failing.png", 500);
        company({ logoUrlNormal: server.url("/failing.png") });
        make();
        const brokenShown = () => findChild(square(), "LogoCompanySquare broken image") !== null;
        for (const expected of [1000, 2000, 4000, 8000]) {
            tryVerify(brokenShown, 5000, "the broken image shows");
            const timer = retryTimer();
            compare(timer.interval, expected);
            verify(timer.running);
            const before = server.requestCount("/failing.png");
            timer.stop();
            timer.triggered();
            tryVerify(() => server.requestCount("/failing.png") === before + 1, 5000, "tried again");
        }
        tryVerify(brokenShown, 5000);
        compare(retryTimer().interval, 16000);

        server.setPicture("/failing.png", 48, 48, "#22aa44");
        retryTimer().stop();
        retryTimer().triggered();
        tryVerify(() => picture() && picture().status === Image.Ready, 5000);
        compare(retryTimer().interval, 1000, "a success starts over");

        // The cap: a wait near it doubles to five minutes and stays there.
        server.setStatus("/capped.png", 500);
        company({ logoUrlNormal: server.url("/capped.png") });
        tryVerify(brokenShown, 5000);
        compare(retryTimer().interval, 1000, "a new address starts over");
        retryTimer().interval = 200000;
        for (let i = 0; i < 3; ++i) {
            const before = server.requestCount("/capped.png");
            retryTimer().stop();
            retryTimer().triggered();
            tryVerify(() => server.requestCount("/capped.png") === before + 1 && retryTimer().running, 5000);
            compare(retryTimer().interval, 300000);
        }
    }

    function test_bad_answers_data() {
        return [
            { tag: "HTML", path: "/page.png", set: () => server.setBody("/page.png", "<html><body>nope</body></html>") },
            { tag: "truncated PNG", path: "/cut.png", set: () => server.setTruncatedPicture("/cut.png", 48, 48, 60) },
            { tag: "redirect to http", path: "/moved.png", set: () => server.setRedirect("/moved.png", "http://127.0.0.1:1/logo.png") },
            { tag: "malformed address", path: "", url: "https://[::1/logo.png", set: () => {} },
        ];
    }
    function test_bad_answers(data) {
        data.set();
        company({ logoUrlNormal: data.url || server.url(data.path) });
        make();
        compare(shown(), "company");
        tryVerify(() => findChild(square(), "LogoCompanySquare broken image") !== null, 5000, "a failure");
        verify(retryTimer().running);
    }

    function test_large_picture_is_decoded_small() {
        server.setPicture("/large.png", 8000, 6250, "#3366cc");
        company({ logoUrlNormal: server.url("/large.png") });
        make();
        tryVerify(() => picture() && picture().status === Image.Ready, 30000);
        verify(picture().implicitWidth <= 48 && picture().implicitHeight <= 48, picture().implicitWidth + "x" + picture().implicitHeight);
    }

    // The badge: the right button toggles it everywhere, the left one
    // everywhere but at home.
    function test_badge_presses_data() {
        return [
            { tag: "home, left", state: AppState.Home, button: Qt.LeftButton, toggles: false },
            { tag: "home, right", state: AppState.Home, button: Qt.RightButton, toggles: true },
            { tag: "login, left", state: AppState.Login, button: Qt.LeftButton, toggles: true },
            { tag: "stage, right", state: AppState.Stage, button: Qt.RightButton, toggles: true },
        ];
    }
    function test_badge_presses(data) {
        App.appState.viewState = data.state;
        make();
        const badge = findChild(logo, "Logo badge");
        badge.buildEnv = BuildEnv.Dev;
        verify(findChild(logo, "Logo badge area").visible);
        verify(badge.visible);
        mousePress(logo, 10, 10, data.button);
        mouseRelease(logo, 10, 10, data.button);
        compare(app.settings.showUpdateChannelBadge.value, !data.toggles);
        compare(badge.visible, !data.toggles);
    }

    function test_production_build_never_shows_badge() {
        make();
        const badge = findChild(logo, "Logo badge");
        badge.buildEnv = BuildEnv.Production;
        verify(!findChild(logo, "Logo badge area").visible);
        verify(!findChild(logo, "Logo badge area").enabled);
        mousePress(logo, 10, 10, Qt.RightButton);
        mouseRelease(logo, 10, 10, Qt.RightButton);
        compare(app.settings.showUpdateChannelBadge.value, true, "no press toggles it");
    }

    function test_pictures() {
        const folder = TestHelper.screenshotFolder("tst_logos");
        if (folder === "")
            skip("no picture folder");
        host = Qt.createQmlObject('import QtQuick; Rectangle { color: "white"; width: 360; height: 110 }', testCase);
        server.setPicture("/checkers.png", 48, 48, "#cc2233");
        company({ logoUrlNormal: server.url("/checkers.png") });
        const stock = logoComponent.createObject(host, { x: 16, y: 16, showCustomLogo: false });
        findChild(stock, "Logo badge").buildEnv = BuildEnv.Dev;
        const custom = logoComponent.createObject(host, { x: 220, y: 16 });
        tryVerify(() => findChild(custom, "LogoCompanySquare picture") && findChild(custom, "LogoCompanySquare picture").status === Image.Ready, 5000);
        findChild(custom, "Logo badge").buildEnv = BuildEnv.Dev;
        wait(400);
        waitForRendering(host);
        const image = grabImage(host);
        image.save(folder + "/logos.png");
        const square = findChild(custom, "Logo company square");
        const centre = square.mapToItem(host, 24, 24);
        const red = image.pixel(Math.round(centre.x), Math.round(centre.y));
        verify(red.r > 0.7 && red.g < 0.3, "the company logo's colour: " + red);
    }
}
