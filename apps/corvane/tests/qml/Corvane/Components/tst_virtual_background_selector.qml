import QtQuick
import QtTest
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.Util
import CorvaneTest
import ruzazu

// The virtual background selector and the camera effects list in the
// product's main window over the test App: categories and tiles, the blur
// tile and its strength menu, pictures chosen and dropped, the user's
// category coming and going, the plain blur accordions where the learned
// filter cannot run, and pictures in three themes.
TestCase {
    id: testCase

    // The main window, reached as "app" by the rows made here.
    property var app: null
    readonly property string base: "qrc:/qt/qml/Corvane/Assets/VirtualBackgrounds/"
    readonly property var background: app && app.video ? app.video.faceVideoVirtualBackground : null
    property var host: null
    readonly property var pictures: background ? background.pictures : null

    name: "VirtualBackgroundSelector"
    when: windowShown

    function clearUserFolder() {
        if (!pictures)
            return;
        const names = [];
        for (let row = 0; row < pictures.customModel.size; ++row)
            names.push(pictures.customModel.data(pictures.customModel.index(row, 0), FileListModel.FileNameRole));
        for (const name of names)
            pictures.customModel.deleteFile(name);
        tryCompare(pictures.customModel, "size", 0, 5000);
    }
    function make(component, properties) {
        const item = component.createObject(host.column, properties || {});
        verify(item, "made");
        waitForRendering(item);
        return item;
    }
    function tiles(selector) {
        const found = [];
        const walk = item => {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (child.visible && child.setBackgroundImageClick !== undefined)
                    found.push(child);
                walk(child);
            }
        };
        walk(selector);
        return found;
    }
    function tileNames(selector) {
        return tiles(selector).map(tile => tile.text !== undefined ? tile.text : tile.fileName);
    }
    // Drags |urls| from the file manager onto the selector's middle and drops
    // them there, as real drag and drop events; whether the drop was taken.
    function dropOnto(selector, urls) {
        waitForItemPolished(selector);
        const point = selector.mapToItem(null, selector.width / 2, selector.height / 2);
        if (!FileDrops.enter(app, point, urls)) {
            FileDrops.leave(app);
            return false;
        }
        verify(selector.dragActive, "the drop overlay shows while the drag is over the selector");
        verify(FileDrops.move(app, point));
        return FileDrops.drop(app, point);
    }
    function sourceFiles(names) {
        const folder = AppFixtures.dataPath("drop_sources");
        verify(AppFixtures.writeTextFile(folder + "/.keep", ""));
        return names.map(name => {
            verify(TestHelper.copyFile(":/qt/qml/Corvane/Assets/VirtualBackgrounds/Color/sand.jpg", folder + "/" + name),
                   name);
            return "file://" + folder + "/" + name;
        });
    }

    function init() {
        AppFixtures.setMlProcessingAvailable(true);
        AppFixtures.setCurrentRoom({});
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null);
        tryCompare(app, "mainWindowStartupComplete", true);
        host = hostComponent.createObject(app.contentItem);
        clearUserFolder();
        app.settings.faceVideoBlurMode.value = VideoVirtualBackground.Off;
        app.settings.faceVideoBlurStrength.value = VideoVirtualBackground.Strong;
        app.settings.enableFaceVideoBackgroundImage.value = false;
        app.settings.faceVideoBackgroundMattingImagePath.value = "";
        app.settings.faceVideoBlurSize.value = 75;
        app.settings.experimentalFeatures.value = false;
    }
    function cleanup() {
        clearUserFolder();
        app.settings.faceVideoBlurMode.value = VideoVirtualBackground.Off;
        app.settings.enableFaceVideoBackgroundImage.value = false;
        app.settings.faceVideoBackgroundMattingImagePath.value = "";
        app.settings.darkTheme.value = false;
        app.settings.a11yTheme.value = false;
        if (host)
            host.destroy();
        host = null;
        wait(0);
        app.destroy();
        wait(0);
        app = null;
        AppFixtures.setCurrentRoom({});
        AppFixtures.setMlProcessingAvailable(undefined);
    }

    function test_the_face_captures_take_the_plain_blur() {
        verify(background.settings);
        compare(app.video.localFaceVideoCapture.backgroundBlurSettings, background.settings);
        compare(app.video.upstreamFaceVideoCapture.backgroundBlurSettings, background.settings);
    }

    function test_categories_and_tiles() {
        const selector = make(selectorComponent);
        verify(selector.visible);
        compare(selector.selectedModelType, VirtualBackgroundModels.Default);
        verify(selector.isDefaultType);
        tryVerify(() => tileNames(selector).length === 12, 5000, "the picture tiles made");
        const standard = tileNames(selector);
        compare(standard.slice(0, 2), ["None", "Blur"]);
        compare(standard.length, 12);
        compare(standard[2], "brick_wall.jpg");
        const tabs = findChild(selector, "ListItemVirtualBackgroundSelector tabs");
        compare(TestHelper.accessibleName(tabs), "Virtual background categories");
        const colourTab = findChild(selector, "ListItemVirtualBackgroundSelector tab colour");
        compare(TestHelper.accessibleName(colourTab), "Colour backgrounds");
        compare(TestHelper.accessibleName(findChild(selector, "ListItemVirtualBackgroundSelector tab standard")),
                "Standard backgrounds");
        compare(TestHelper.accessibleName(findChild(selector, "ListItemVirtualBackgroundSelector tab study")),
                "Study backgrounds");
        verify(!findChild(selector, "ListItemVirtualBackgroundSelector tab custom").visible, "no pictures of the user");
        mouseClick(colourTab);
        compare(selector.selectedModelType, VirtualBackgroundModels.Color);
        verify(colourTab.checked);
        tryVerify(() => tileNames(selector).length === 9);
        compare(tileNames(selector)[0], "aurora.jpg", "no None or Blur tile here");
        mouseClick(findChild(selector, "ListItemVirtualBackgroundSelector tab study"));
        tryVerify(() => tileNames(selector).length === 9 && tileNames(selector)[0] === "blackboard.jpg");
        selector.resetDefaultType();
        tryVerify(() => tileNames(selector).length === 12);
    }

    // The picture tiles are made asynchronously, in steps between which the
    // event loop runs, their items placed before any of their bindings have
    // run: a tile stood there with its role and not yet its name. Whatever
    // step the self-test or a screen reader comes in at, nothing of the
    // selector shows unlabeled, and the tiles keep their places in the grid
    // meanwhile; once whole, every tile shows, named after its picture.
    function test_tiles_shown_whole_while_made() {
        const tileLoaders = selector => {
            const found = [];
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i];
                    if (child instanceof Loader && child.prefixedFullPath !== undefined)
                        found.push(child);
                    walk(child);
                }
            };
            walk(selector);
            return found;
        };
        const places = selector => tileLoaders(selector).map(loader => loader.x + "," + loader.y);
        let placed = [];
        let halfMade = false;
        let moved = [];
        const watched = SteppedMaking.watch(testCase, () => {
            const selector = make(selectorComponent);
            tryVerify(() => tileLoaders(selector).length === 10, 5000, "the picture tiles placed");
            waitForItemPolished(selector);
            placed = places(selector);
            return selector;
        }, selector => {
            halfMade = halfMade || tileLoaders(selector).some(loader => loader.status === Loader.Loading
                                                                        && loader.children.length > 0);
            if (moved.length === 0 && String(places(selector)) !== String(placed))
                moved = places(selector);
        });
        verify(halfMade, "half made over " + watched.steps + " steps");
        compare(watched.findings, []);
        compare(moved, [], "the tiles moved while made");
        const loaders = tileLoaders(watched.item);
        waitForItemPolished(watched.item);
        compare(places(watched.item), placed);
        for (const loader of loaders) {
            compare(loader.status, Loader.Ready);
            verify(loader.item.visible);
            compare(loader.item.Accessible.name, loader.filename);
        }
        compare(tileNames(watched.item).length, 12);
        compare(SteppedMaking.unlabeledShown(watched.item), []);
    }

    function test_grid_geometry_data() {
        return [
            { tag: "narrow", width: 400, columns: 3 },
            { tag: "just below 800", width: 800 + 2 * DesignTokens.sizeSpacingSmall - 1, columns: 3 },
            { tag: "wide", width: 1000, columns: 6 },
        ];
    }
    function test_grid_geometry(data) {
        const selector = make(selectorComponent);
        selector.width = data.width;
        compare(selector.columns, data.columns);
        const grid = data.width - 2 * DesignTokens.sizeSpacingSmall;
        const width = Math.floor((grid + DesignTokens.sizeSpacingXSmall) / data.columns - DesignTokens.sizeSpacingXSmall);
        compare(selector.tileWidth, width);
        compare(selector.tileHeight, Math.floor(width * 0.75));
        compare(tiles(selector)[0].width, width);
        const scroll = findChild(selector, "ListItemVirtualBackgroundSelector scroll");
        verify(scroll.height <= selector.maximumContentHeight);
    }

    // The medium preview on the blur tile; "Full" in the strength menu stores
    // Full and turns the blur on with it.
    function test_blur_tile_and_strength_menu() {
        const selector = make(selectorComponent);
        const none = findChild(selector, "ListItemVirtualBackgroundSelector none");
        const blur = findChild(selector, "ListItemVirtualBackgroundSelector blur");
        verify(none.selected && !blur.selected);
        verify(!none.showBusyIndicator);
        compare(blur.filePath, base + "Blur/strong.jpg");
        verify(!findChild(selector, "ListItemVirtualBackgroundSelector blur strength").visible, "only while hovered");
        mouseClick(blur);
        compare(app.settings.faceVideoBlurMode.value, VideoVirtualBackground.Strong, "the stored strength");
        verify(blur.selected && !none.selected);
        app.settings.faceVideoBlurMode.value = VideoVirtualBackground.Medium;
        compare(blur.filePath, base + "Blur/medium.jpg");

        const button = findChild(selector, "ListItemVirtualBackgroundSelector blur strength");
        mouseMove(blur, blur.width / 2, blur.height / 2);
        tryVerify(() => button.visible);
        compare(TestHelper.accessibleName(button), "Blur strength");
        mouseClick(button);
        const menu = findChild(selector, "ListItemVirtualBackgroundSelector blur strength menu");
        tryVerify(() => menu.isOpen);
        const entries = [1, 2, 3, 4].map(value => findChild(menu.menuItems, "ListItemVirtualBackgroundSelector strength " + value));
        compare(entries.map(entry => entry.visible), [true, true, false, true], "Medium, Strong, Full");
        compare(entries.filter(entry => entry.visible).map(entry => entry.text), ["Medium", "Strong", "Full"]);
        verify(entries[0].checked && !entries[1].checked);
        app.settings.enableFaceVideoBackgroundImage.value = true;
        app.settings.faceVideoBackgroundMattingImagePath.value = base + "Default/office.jpg";
        waitForRendering(entries[3]);
        mouseClick(entries[3]);
        compare(app.settings.faceVideoBlurStrength.value, VideoVirtualBackground.Full);
        compare(app.settings.faceVideoBlurMode.value, VideoVirtualBackground.Full);
        compare(app.settings.enableFaceVideoBackgroundImage.value, false, "the blur replaces the picture");
        tryVerify(() => !menu.isOpen);
        compare(App.mlBackgroundFilterSettingsManager.settings.blurSize, 60);

        mouseClick(none);
        compare(app.settings.faceVideoBlurMode.value, VideoVirtualBackground.Off);
        verify(none.selected && !blur.selected);
        compare(App.mlBackgroundFilterSettingsManager.settings, null);
    }

    // A stored strength that is not offered falls back to Strong.
    function test_unknown_stored_strength() {
        const selector = make(selectorComponent);
        app.settings.faceVideoBlurStrength.value = VideoVirtualBackground.Pixel;
        mouseClick(findChild(selector, "ListItemVirtualBackgroundSelector blur"));
        compare(app.settings.faceVideoBlurMode.value, VideoVirtualBackground.Strong);
    }

    // A picture after a blur keeps the mode; the blur tile is then not selected.
    function test_picture_after_blur() {
        const selector = make(selectorComponent);
        const blur = findChild(selector, "ListItemVirtualBackgroundSelector blur");
        app.settings.faceVideoBlurMode.value = VideoVirtualBackground.Medium;
        // The picture tiles are made over the frames after the selector.
        tryVerify(() => tiles(selector).some(tile => tile.fileName === "office.jpg"));
        const office = tiles(selector).find(tile => tile.fileName === "office.jpg");
        verify(office);
        compare(TestHelper.accessibleName(office), "office.jpg");
        mouseClick(office);
        compare(app.settings.enableFaceVideoBackgroundImage.value, true);
        compare(app.settings.faceVideoBackgroundMattingImagePath.value, base + "Default/office.jpg");
        compare(app.settings.faceVideoBlurMode.value, VideoVirtualBackground.Medium);
        verify(office.selected);
        verify(!blur.selected);
        compare(App.mlBackgroundFilterSettingsManager.settings.backgroundImagePath, base + "Default/office.jpg");
        compare(App.mlBackgroundFilterSettingsManager.settings.blurSize, 0);
    }

    // 60 dropped pictures: the first 50 are copied, the error logged once,
    // and the user's category shows them.
    function test_sixty_dropped_give_fifty() {
        const selector = make(selectorComponent);
        const names = [];
        for (let i = 0; i < 60; ++i)
            names.push("picture_" + (i < 10 ? "0" : "") + i + ".jpg");
        const urls = sourceFiles(names);
        TestHelper.startMessageCapture();
        verify(dropOnto(selector, urls));
        verify(!selector.dragActive);
        compare(dropOnto(selector, []), false, "a drag without addresses is not taken");
        tryCompare(pictures.customModel, "size", 50, 10000);
        wait(300);
        compare(pictures.customModel.size, 50);
        const messages = TestHelper.takeMessages();
        compare(messages.filter(m => m.indexOf("drop area got too many files; max files: 50") >= 0).length, 1,
                messages.join("\n"));
        verify(messages.some(m => m.indexOf("drop area is processing (60) URLs...") >= 0));
        compare(selector.selectedModelType, VirtualBackgroundModels.Custom);
        verify(findChild(selector, "ListItemVirtualBackgroundSelector tab custom").visible);
        const first = pictures.customProxyModel.data(pictures.customProxyModel.index(0, 0), FileListModel.FileNameRole);
        verify(/^\d{8}_\d{6}_[0-9a-f]{8}\.jpg$/.test(first), first);
        tryVerify(() => tileNames(selector).length === 50);
    }

    // Awkward names are copied; other types and unreachable addresses are not.
    function test_dropped_names_and_refusals() {
        const selector = make(selectorComponent);
        let longName = "";
        while (longName.length < 251)
            longName += "a";
        const good = sourceFiles(["with some blanks.jpg", "Grüße aus Köln ä.png", longName + ".jpg"]);
        const folder = AppFixtures.dataPath("drop_sources");
        verify(AppFixtures.writeTextFile(folder + "/notes.txt", "not a picture"));
        verify(dropOnto(selector, good.concat(["file://" + folder + "/notes.txt", "http://127.0.0.1:9/x.jpg",
                                               "file://" + folder + "/missing.jpg"])));
        tryCompare(pictures.customModel, "size", 3, 10000);
        wait(500);
        compare(pictures.customModel.size, 3);
    }

    // Deleting the last picture of the user's category shows the standard one.
    function test_deleting_the_last_own_picture() {
        const selector = make(selectorComponent);
        verify(dropOnto(selector, sourceFiles(["mine.jpg"])));
        tryCompare(selector, "selectedModelType", VirtualBackgroundModels.Custom, 10000);
        tryVerify(() => tiles(selector).length === 1);
        const tile = tiles(selector)[0];
        tryVerify(() => tile.picture.visible, 5000);
        mouseMove(tile, tile.width / 2, tile.height / 2);
        const remove = findChild(tile, "VideoEffectTile delete");
        tryVerify(() => remove.visible);
        mouseClick(remove);
        tryCompare(pictures.customModel, "size", 0, 5000);
        compare(selector.selectedModelType, VirtualBackgroundModels.Default);
        verify(!findChild(selector, "ListItemVirtualBackgroundSelector tab custom").visible);
    }

    // A picture that cannot be read: the placeholder, no busy indicator, and
    // it can still be deleted.
    function test_unreadable_picture() {
        const selector = make(selectorComponent);
        verify(AppFixtures.writeTextFile(AppFixtures.dataPath("backgrounds") + "/broken.jpg", "no picture at all"));
        tryCompare(selector, "selectedModelType", VirtualBackgroundModels.Custom, 5000);
        tryVerify(() => tiles(selector).length === 1);
        const tile = tiles(selector)[0];
        const busy = findChild(tile, "VideoEffectTile busy");
        tryVerify(() => !busy.visible, 5000);
        verify(findChild(tile, "VideoEffectTile placeholder").visible);
        verify(!tile.picture.visible);
        mouseMove(tile, tile.width / 2, tile.height / 2);
        const remove = findChild(tile, "VideoEffectTile delete");
        tryVerify(() => remove.visible);
        mouseClick(remove);
        tryCompare(pictures.customModel, "size", 0, 5000);
    }

    function test_effects_list_branches_data() {
        return [
            { tag: "learned filter", ml: true, room: false, selector: true },
            { tag: "no learned filter", ml: false, room: false, selector: false },
            { tag: "room enforces the plain blur", ml: true, room: true, selector: false },
        ];
    }
    function test_effects_list_branches(data) {
        AppFixtures.setMlProcessingAvailable(data.ml);
        if (data.room)
            AppFixtures.setCurrentRoom({ id: "r1", name: "Room one", enforceLegacyBlur: true });
        const effects = make(effectsComponent);
        verify(effects.visible);
        compare(effects.virtualBackground.visible, data.selector);
        // Inside the accordion, shown once it is open (and only with the learned filter).
        effects.virtualBackground.open();
        if (data.selector)
            tryVerify(() => effects.virtualBackground.expanded);
        wait(50);
        compare(effects.virtualBackground.selector.visible, data.selector);
        compare(effects.plainBlur.visible, !data.selector);
        compare(TestHelper.accessibleName(effects.virtualBackground.titleListItem), "Virtual backgrounds, Accordion menu");
    }

    // The plain blur: its rows, its description and the focus area, hidden
    // while the blur is off.
    function test_plain_blur_accordions() {
        AppFixtures.setMlProcessingAvailable(false);
        app.settings.experimentalFeatures.value = true;
        const effects = make(effectsComponent);
        const blur = effects.backgroundBlur;
        compare(blur.text, "Blur surroundings");
        compare(blur.description, "Off");
        verify(!effects.backgroundBlurRadius.visible, "no focus area while the blur is off");
        blur.open();
        tryVerify(() => blur.expanded);
        const rows = [0, 1, 2, 3, 4].map(value => findChild(blur, "ListItemAccordionBackgroundBlur effect " + value));
        compare(rows.map(row => row.visible), [true, true, true, true, false]);
        compare(rows.slice(0, 4).map(row => row.text), ["Off", "Medium", "Strong", "Pixelate"]);
        waitForRendering(rows[3]);
        mouseClick(rows[3]);
        compare(app.settings.faceVideoBlurMode.value, VideoVirtualBackground.Pixel);
        compare(blur.description, "Pixelate");
        verify(rows[3].checked);
        compare(background.settings.scaleDownFactor, 42);
        verify(effects.backgroundBlurRadius.visible);
        compare(effects.backgroundBlurRadius.text, "Focus area");

        const slider = effects.backgroundBlurRadius.slider;
        compare([slider.from, slider.to, slider.stepSize, slider.value], [40, 100, 1, 75]);
        compare(slider.suffix.text, "%");
        compare(TestHelper.accessibleName(slider.slider), "Focus area");
        slider.setValue(60);
        compare(app.settings.faceVideoBlurSize.value, 60);
        compare(background.settings.cutoutSizeFactor, 60);
        app.settings.faceVideoBlurSize.value = 90;
        compare(slider.value, 90, "follows the setting");
        app.settings.faceVideoBlurMode.value = VideoVirtualBackground.Off;
        verify(!effects.backgroundBlurRadius.visible);
    }

    function test_pictures_and_names_data() {
        return [
            { tag: "light", dark: false, accessible: false },
            { tag: "dark", dark: true, accessible: false },
            { tag: "accessible", dark: false, accessible: true },
        ];
    }
    function test_pictures_and_names(data) {
        app.settings.darkTheme.value = data.dark;
        app.settings.a11yTheme.value = data.accessible;
        app.settings.faceVideoBlurMode.value = VideoVirtualBackground.Medium;
        const effects = make(effectsComponent);
        effects.virtualBackground.open();
        tryVerify(() => effects.virtualBackground.expanded);
        const selector = effects.virtualBackground.selector;
        tryVerify(() => tiles(selector).length === 12 && tiles(selector).every(tile => !tile.showBusyIndicator
                                                                               || tile.picture.visible), 10000);
        wait(400);
        waitForRendering(host);
        compare(TestHelper.unnamedControls(host).join(", "), "");
        const folder = TestHelper.screenshotFolder("virtual_backgrounds");
        if (folder !== "")
            verify(TestHelper.grabWindow(app, folder + "/virtual_background_selector_" + data.tag + ".png"));
    }

    Component {
        id: hostComponent

        Flickable {
            readonly property alias column: columnItem

            anchors.fill: parent
            contentHeight: columnItem.height
            z: 100

            Rectangle {
                color: DesignTokens.colorBackgroundPanelBase
                height: Math.max(parent.height, columnItem.height)
                width: parent.width
            }
            Column {
                id: columnItem

                width: 520
            }
        }
    }
    Component {
        id: selectorComponent

        ListItemVirtualBackgroundSelector {}
    }
    Component {
        id: effectsComponent

        ListItemFaceCameraEffects {}
    }
}
