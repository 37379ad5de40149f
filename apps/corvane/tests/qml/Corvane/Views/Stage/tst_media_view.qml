import QtQuick
import QtTest
import Zentra
import Corvane.Style.Tokens
import Corvane.Views.Stage
import CorvaneTest
import ruzazu

// The media view over real sharers of App.userModel: the empty state, the
// selector coming with a second share, the two selector modes, the pop-out
// gestures and menu, and the windowed mode.
TestCase {
    id: testCase

    property var window: null

    name: "MediaView"
    when: windowShown

    function init() {
        MediaFixtures.clearUsers();
        TestHelper.startMessageCapture();
        window = createTemporaryObject(libraryWindow, testCase);
        window.requestActivate();
        tryCompare(window, "active", true, 5000);
    }

    function cleanup() {
        app.reset();
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    function makeView(properties) {
        const view = createTemporaryObject(viewComponent, window.contentItem, merged({
                                                                                            "width": 900,
                                                                                            "height": 600
                                                                                        }, properties || {}));
        verify(view);
        return view;
    }

    // |base| with the entries of |extra| (the library's Object type hides JavaScript's).
    function merged(base, extra) {
        const result = {};
        for (const key in base)
            result[key] = base[key];
        for (const key in extra)
            result[key] = extra[key];
        return result;
    }

    function named(view, objectName) {
        return app.findNamed(view, objectName);
    }

    function media(view) {
        return named(view, "MediaView large media");
    }

    function selector(view) {
        return named(view, "MediaView selector");
    }

    function sharers(count) {
        const users = [];
        for (let i = 0; i < count; ++i)
            users.push(app.addSharer("s" + i));
        tryCompare(app.userMediaSelector, "mediaCount", count, 3000);
        return users;
    }

    function test_no_share_shows_the_logo_and_the_empty_text() {
        const view = makeView();
        verify(named(view, "MediaView empty state").visible);
        verify(named(view, "MediaView logo"));
        compare(named(view, "MediaView empty text").text, "No media shared");
        verify(!named(view, "MediaView media").active);
        compare(view.mediaSelectorFlickableWidth, 0);
        sharers(1);
        tryVerify(() => !named(view, "MediaView empty state").visible);
        verify(named(view, "MediaView media").active);
    }

    function test_a_second_share_brings_the_selector_and_shrinks_the_media() {
        const users = sharers(1);
        const view = makeView();
        tryVerify(() => media(view) !== null);
        verify(!selector(view).active);
        compare(media(view).anchors.bottomMargin, 0);
        compare(media(view).user, users[0]);
        sharers(2);
        tryVerify(() => selector(view).active && selector(view).status === Loader.Ready);
        // It fades in, and the media shrinks smoothly to above it.
        verify(selector(view).opacity < 1);
        tryCompare(selector(view), "opacity", 1);
        const selectorHeight = selector(view).item.height;
        verify(selectorHeight > view.thumbSize);
        tryCompare(media(view).anchors, "bottomMargin", DesignTokens.sizeSpacingXSmall + selectorHeight, 3000);
        verify(view.mediaSelectorFlickableWidth > 2 * view.thumbSize);
        // The last but one share ending removes it again.
        MediaFixtures.userLeft("s1");
        tryVerify(() => !selector(view).active);
        tryCompare(media(view).anchors, "bottomMargin", 0, 3000);
    }

    function test_a_click_on_a_thumbnail_selects_its_share() {
        const users = sharers(3);
        const view = makeView();
        tryVerify(() => named(view, "MediaView selector thumbnails") !== null);
        const thumbs = () => {
            const found = [];
            const row = named(view, "MediaView selector thumbnails").contentItem.children[0];
            for (let i = 0; i < row.children.length; ++i) {
                if (row.children[i].sharer !== undefined)
                    found.push(row.children[i]);
            }
            return found;
        };
        tryCompare(thumbs(), "length", 3);
        const target = thumbs().find(thumb => thumb.sharer !== app.userMediaSelector.selectedUser);
        mouseClick(target.children[0]);
        compare(app.userMediaSelector.selectedUser, target.sharer);
        verify(target.selected);
        compare(media(view).user, target.sharer);
        // Names are shown as they are.
        compare(target.children[2].text, target.sharer.name);
    }

    function test_collapsing_switches_to_name_buttons_and_is_not_stored() {
        sharers(2);
        const view = makeView();
        tryVerify(() => named(view, "MediaView selector expand") !== null);
        const expand = named(view, "MediaView selector expand");
        compare(TestHelper.accessibleName(expand), "Collapse");
        mouseClick(expand);
        verify(!view.displayThumbVideosOnSelector);
        const buttons = named(view, "MediaView selector buttons");
        verify(buttons.visible);
        verify(!named(view, "MediaView selector thumbnails").visible);
        tryVerify(() => named(view, "MediaView selector button 1") !== null);
        compare(view.mediaSelectorFlickableWidth, buttons.width);
        // A click on the heading switches back.
        mouseClick(named(view, "MediaView selector heading"));
        verify(view.displayThumbVideosOnSelector);
        mouseClick(expand);
        verify(!view.displayThumbVideosOnSelector);
        // A new view starts with thumbnails again.
        const other = makeView();
        verify(other.displayThumbVideosOnSelector);
    }

    function test_a_name_button_selects_and_its_double_click_pops_out() {
        const users = sharers(2);
        const view = makeView({
                                  "displayThumbVideosOnSelector": false
                              });
        tryVerify(() => named(view, "MediaView selector button 1") !== null);
        const button = named(view, "MediaView selector button 1");
        const other = named(view, "MediaView selector button 0");
        const user = button.user;
        waitForRendering(window.contentItem);
        mouseClick(button);
        compare(app.userMediaSelector.selectedUser, user);
        verify(button.selected);
        verify(!other.selected);
        mouseDoubleClickSequence(button);
        verify(user.mediaVideoPoppedOut);
        mouseDoubleClickSequence(button);
        verify(!user.mediaVideoPoppedOut);
    }

    function test_double_click_on_a_thumbnail_pops_the_share_out() {
        const users = sharers(2);
        const view = makeView();
        tryVerify(() => app.findNamed(view, "MediaView selector thumb") !== null);
        const thumb = app.findNamed(view, "MediaView selector thumb");
        const user = thumb.parent.sharer;
        verify(!user.mediaVideoPoppedOut);
        mouseDoubleClickSequence(thumb);
        verify(user.mediaVideoPoppedOut);
        mouseDoubleClickSequence(thumb);
        verify(!user.mediaVideoPoppedOut);
    }

    function test_right_click_opens_the_popout_menu_at_the_click_point() {
        const users = sharers(2);
        const view = makeView();
        tryVerify(() => app.findNamed(view, "MediaView selector thumb") !== null);
        const thumb = app.findNamed(view, "MediaView selector thumb");
        const user = thumb.parent.sharer;
        const menu = app.findNamed(thumb, "MediaView popout menu");
        mouseClick(thumb, 20, 30, Qt.RightButton);
        tryVerify(() => menu.isOpen && menu.dialog && menu.dialog.popup.opened, 3000);
        verify(!menu.checked);
        compare(menu.target, menu.parent);
        // At the click point (to the pixel: the thumbnail may sit at a fraction).
        fuzzyCompare(menu.pointOffset.x * thumb.width, 20, 1);
        fuzzyCompare(menu.pointOffset.y * thumb.height, 30, 1);
        const entry = app.findNamed(menu.dialog.popup.contentItem, "SelectMenuPopoutContent entry")
                      || findChild(menu.item, "SelectMenuPopoutContent entry");
        verify(entry);
        compare(entry.text, "Pop out");
        mouseClick(entry);
        verify(user.mediaVideoPoppedOut);
        tryVerify(() => !menu.isOpen, 3000);
        // Checked while popped out.
        verify(menu.checked);
        mouseClick(thumb, 10, 10, Qt.RightButton);
        tryVerify(() => menu.isOpen && menu.dialog && menu.dialog.popup.opened, 3000);
        const again = findChild(menu.item, "SelectMenuPopoutContent entry");
        compare(again.text, "Pop in");
        mouseClick(again);
        verify(!user.mediaVideoPoppedOut);
        tryVerify(() => !menu.isOpen, 3000);
    }

    function test_windowed_mode_has_square_corners_above_the_selector() {
        sharers(2);
        const view = makeView({
                                  "windowedMode": true
                              });
        tryVerify(() => selector(view) && selector(view).status === Loader.Ready);
        tryCompare(selector(view), "opacity", 1);
        compare(media(view).radius, 0);
        verify(!media(view).floating);
        verify(!media(view).restrictControlContainerToMediaSize);
        compare(named(view, "MediaView media").anchors.leftMargin, 0);
        compare(selector(view).anchors.bottomMargin, DesignTokens.sizeSpacingSmall);
        tryCompare(media(view).anchors, "bottomMargin", selector(view).item.height + DesignTokens.sizeSpacingSmall, 3000);
        view.windowedMode = false;
        verify(media(view).floating);
        verify(media(view).radius > 0);
        compare(named(view, "MediaView media").anchors.leftMargin, DesignTokens.sizeSpacingXSmall);
    }

    function test_desktop_values_of_the_web_settings() {
        sharers(1);
        const view = makeView();
        tryVerify(() => media(view) !== null);
        verify(!media(view).restrictMaskSize);
        // The frame-rate cap holds on the web only.
        compare(media(view).wasmMaxFPS, 0);
        verify(view.displayThumbVideosOnSelector);
    }

    function test_the_last_share_ending_closes_the_top_layer_view() {
        sharers(2);
        app.displayTopLayerMediaView = true;
        MediaFixtures.userLeft("s0");
        verify(app.displayTopLayerMediaView);
        MediaFixtures.userLeft("s1");
        tryCompare(app, "displayTopLayerMediaView", false);
    }

    function test_sharer_names_are_plain_text() {
        app.addSharer("a", {
                          "name": "<b>Ann</b>"
                      });
        app.addSharer("b", {
                          "name": "Bo"
                      });
        tryCompare(app.userMediaSelector, "mediaCount", 2, 3000);
        const view = makeView();
        tryVerify(() => app.findNamed(view, "MediaView selector thumb name") !== null);
        const names = [];
        const collect = item => {
            if (item.objectName === "MediaView selector thumb name")
                names.push(item);
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i]);
        };
        collect(view);
        const ann = names.find(item => item.text === "<b>Ann</b>");
        verify(ann);
        compare(ann.textFormat, Text.PlainText);
    }

    function test_controls_are_named() {
        sharers(2);
        const view = makeView();
        tryVerify(() => selector(view) && selector(view).status === Loader.Ready);
        compare(TestHelper.unnamedControls(view), []);
    }

    StageTestApp {
        id: app
    }
    Component {
        id: libraryWindow

        ZentraWindow {
            height: 800
            visible: true
            width: 1200
        }
    }
    Component {
        id: viewComponent

        MediaView {}
    }
}
