import QtQuick
import QtTest
import Zentra
import Zentra.Utils
import ZentraTest
import ruzazu

// WindowUtils restores a window from its geometry and visibility settings (kept
// in the test's own settings folder) and stores what the user changes.
Item {
    id: app

    // What WindowUtils reads of the main window.
    property QtObject settingsDev: QtObject {
        property bool enableWindowUtilsDebugging: false
    }

    DynSettings {
        filename: "tst_window_utils.ini"

        Setting {
            id: geometrySetting

            key: "WindowGeometry"
            type: Setting.Rect
        }
        Setting {
            id: visibilitySetting

            key: "WindowVisibility"
            type: Setting.Int
        }
    }

    // Values of any type, as a settings file edited by hand may hold.
    Setting {
        id: looseGeometry

        key: "LooseGeometry"
    }
    Setting {
        id: looseVisibility

        key: "LooseVisibility"
    }

    Component {
        id: windowComponent

        ZentraWindow {}
    }

    Component {
        id: utilsComponent

        WindowUtils {
            windowGeometrySetting: geometrySetting
            windowVisibilitySetting: visibilitySetting
        }
    }

    SignalSpy {
        id: visibilityStores

        signalName: "valueChanged"
        target: visibilitySetting
    }

    TestCase {
        id: testCase

        name: "WindowUtils"

        function area() {
            return ZentraUtils.primaryScreen.availableGeometry;
        }

        function compareGeometry(window, x, y, width, height) {
            tryCompare(window, "x", x);
            tryCompare(window, "y", y);
            tryCompare(window, "width", width);
            tryCompare(window, "height", height);
        }

        // A setting without a stored value reads as its type's empty value.
        function nothingStored(setting) {
            const value = setting.value;
            return value === undefined || value === 0 || (typeof value === "object" && value.width === 0 && value.height === 0);
        }

        function compareRect(actual, x, y, width, height) {
            verify(actual !== undefined && actual !== null, "no rectangle stored");
            compare(Qt.rect(actual.x, actual.y, actual.width, actual.height), Qt.rect(x, y, width, height));
        }

        // A window restored by a new WindowUtils with |properties|, once its
        // geometry has settled.
        function restored(properties) {
            const window = createTemporaryObject(windowComponent, testCase);
            // (Object is the library's type here, so no Object.assign.)
            const props = {
                "window": window
            };
            for (const name in properties || {})
                props[name] = properties[name];
            const utils = createTemporaryObject(utilsComponent, testCase, props);
            verify(utils.windowSettingsRestored);
            tryVerify(() => window.visible);
            wait(50);
            return {
                "window": window,
                "utils": utils
            };
        }

        function init() {
            geometrySetting.reset();
            visibilitySetting.reset();
            looseGeometry.reset();
            looseVisibility.reset();
            visibilityStores.clear();
            App.devMode = false;
            app.settingsDev.enableWindowUtilsDebugging = false;
        }

        function test_aStoredGeometryOnARemovedScreenIsNotUsed() {
            const screen = TestHelper.addScreen(area().x + area().width, 0, 800, 600);
            tryVerify(() => ZentraUtils.virtualScreenContainsGeometry(Qt.rect(area().x + area().width + 100, 100, 400, 300), 20));
            geometrySetting.value = Qt.rect(area().x + area().width + 100, 100, 400, 300);
            let r = restored();
            compareGeometry(r.window, area().x + area().width + 100, 100, 400, 300);
            r.window.destroy();
            wait(0);

            TestHelper.removeScreen(screen);
            tryVerify(() => !ZentraUtils.virtualScreenContainsGeometry(Qt.rect(area().x + area().width + 100, 100, 400, 300), 20));
            geometrySetting.value = Qt.rect(area().x + area().width + 100, 100, 400, 300);
            r = restored();
            compareGeometry(r.window, area().x + Math.round((area().width - Math.round(area().width / 2)) / 2),
                            area().y + Math.round((area().height - Math.round(area().height / 2)) / 2), Math.round(area().width / 2),
                            Math.round(area().height / 2));
        }

        function test_aburstOfVisibilityChangesIsStoredOnce() {
            const r = restored();
            visibilityStores.clear();
            r.window.visibility = Window.Maximized;
            r.window.visibility = Window.Windowed;
            r.window.visibility = Window.FullScreen;
            wait(350);
            compare(visibilityStores.count, 1);
            compare(visibilitySetting.value, Window.FullScreen);
        }

        function test_afterMaximizingTheGeometryFromBeforeIsStored() {
            const r = restored({
                    "windowInitialSize": Qt.size(300, 200),
                    "windowInitialPosition": Qt.point(40, 30)
                });
            compareGeometry(r.window, 40, 30, 300, 200);
            r.window.visibility = Window.Maximized;
            tryVerify(() => r.window.width > 300);
            wait(300);
            compare(visibilitySetting.value, Window.Maximized);
            compareRect(geometrySetting.value, 40, 30, 300, 200);

            // Back to windowed: the window's own geometry again.
            r.window.visibility = Window.Windowed;
            compareGeometry(r.window, 40, 30, 300, 200);
            wait(300);
            compare(visibilitySetting.value, Window.Windowed);
            compareRect(geometrySetting.value, 40, 30, 300, 200);
        }

        function test_debugRecordsNeedDevModeAndTheDevelopmentSetting_data() {
            return [
                {
                    "tag": "neither",
                    "devMode": false,
                    "setting": false,
                    "written": false
                },
                {
                    "tag": "devMode only",
                    "devMode": true,
                    "setting": false,
                    "written": false
                },
                {
                    "tag": "setting only",
                    "devMode": false,
                    "setting": true,
                    "written": false
                },
                {
                    "tag": "both",
                    "devMode": true,
                    "setting": true,
                    "written": true
                }
            ];
        }

        function test_debugRecordsNeedDevModeAndTheDevelopmentSetting(data) {
            App.devMode = data.devMode;
            app.settingsDev.enableWindowUtilsDebugging = data.setting;
            TestHelper.startMessageCapture();
            const r = restored();
            r.utils.toggleFullscreen();
            const records = TestHelper.takeMessages().filter(m => m.indexOf("[Window Utils Debug] (") !== -1);
            if (!data.written) {
                compare(records, []);
                return;
            }
            verify(records.some(m => m.startsWith("info: ") && m.indexOf(") -> restore window settings") !== -1), records.join("\n"));
            verify(records.some(m => m.indexOf("-> finalized visiblity restore") !== -1), records.join("\n"));
            verify(records.some(m => m.indexOf("-> applied window geometry | geometry:") !== -1), records.join("\n"));
            verify(records.some(m => m.indexOf("-> changed to fullscreen") !== -1), records.join("\n"));
        }

        function test_firstStartIsHalfTheScreenCentred_data() {
            return [
                {
                    "tag": "half",
                    "ratio": -1
                },
                {
                    "tag": "ratio 1.6",
                    "ratio": 1.6
                }
            ];
        }

        function test_firstStartIsHalfTheScreenCentred(data) {
            const r = restored({
                    "windowInitialAspectRatio": data.ratio
                });
            const width = Math.round(area().width / 2);
            const height = Math.round(data.ratio > 0 ? width / data.ratio : area().height / 2);
            compareGeometry(r.window, area().x + Math.round((area().width - width) / 2), area().y + Math.round((area().height - height) / 2), width, height);
            compare(r.window.visibility, Window.Windowed);
        }

        function test_aHiddenWindowStoresNothingUntilTheNextRestore() {
            const r = restored();
            // A move while windowed is stored.
            r.window.x = r.window.x + 10;
            tryVerify(() => !nothingStored(geometrySetting) && geometrySetting.value.x === r.window.x);
            const before = geometrySetting.value;
            r.window.visible = false;
            verify(!r.utils.windowSettingsRestored);
            r.window.x = before.x + 33;
            r.window.visibility = Window.Maximized;
            wait(300);
            compareRect(geometrySetting.value, before.x, before.y, before.width, before.height);
            verify(nothingStored(visibilitySetting));

            r.utils.restoreWindowSettings();
            verify(r.utils.windowSettingsRestored);
            r.window.visibility = Window.Maximized;
            tryCompare(visibilitySetting, "value", Window.Maximized);
        }

        function test_minimizedIsNeverStored() {
            const r = restored();
            r.window.visibility = Window.Maximized;
            tryCompare(visibilitySetting, "value", Window.Maximized);
            visibilityStores.clear();
            r.window.visibility = Window.Minimized;
            wait(350);
            compare(visibilityStores.count, 0);
            compare(visibilitySetting.value, Window.Maximized);
        }

        function test_nullWindow() {
            const utils = createTemporaryObject(utilsComponent, testCase);
            TestHelper.startMessageCapture();
            compare(utils.toggleFullscreen(), false);
            utils.exitFullscreen();
            utils.restoreFromMinimized();
            utils.restoreWindowVisibility();
            utils.restoreWindowSettings();
            const messages = TestHelper.takeMessages().join("\n");
            for (const text of ["cannot toggle fullscreen on null window!", "cannot exit fullscreen on null window!",
                                "cannot restore from minimized on null window!", "cannot restore visbility on null window!",
                                "cannot apply geometry on null window!"])
                verify(messages.indexOf(text) !== -1, text + " missing from " + messages);
            verify(!utils.windowSettingsRestored);
            verify(nothingStored(geometrySetting));
        }

        function test_restoringFromMinimizedFullScreenPassesThroughWindowed() {
            const r = restored();
            compare(r.utils.toggleFullscreen(), true);
            tryCompare(r.window, "visibility", Window.FullScreen);
            wait(300);
            r.window.visibility = Window.Minimized;
            wait(300);
            r.utils.restoreFromMinimized();
            compare(r.window.visibility, Window.Windowed);
            wait(350);
            compare(r.window.visibility, Window.Windowed);
            tryCompare(r.window, "visibility", Window.FullScreen, 1000);

            // From minimized to what it was before, when that was not full screen.
            r.window.visibility = Window.Maximized;
            wait(300);
            r.window.visibility = Window.Minimized;
            wait(300);
            r.utils.restoreFromMinimized();
            compare(r.window.visibility, Window.Maximized);
            // Not minimized: nothing happens.
            r.utils.restoreFromMinimized();
            compare(r.window.visibility, Window.Maximized);
        }

        function test_storedBadGeometryCountsAsNone_data() {
            return [
                {
                    "tag": "text",
                    "value": "not a rectangle"
                },
                {
                    "tag": "number",
                    "value": 17
                },
                {
                    "tag": "zero size",
                    "value": Qt.rect(10, 10, 0, 0)
                },
                {
                    "tag": "negative width",
                    "value": Qt.rect(10, 10, -300, 200)
                },
                {
                    "tag": "larger than the desktop",
                    "value": Qt.rect(0, 0, 100000, 100000)
                },
                {
                    "tag": "not finite",
                    "value": ({
                            "x": NaN,
                            "y": 0,
                            "width": 300,
                            "height": 200
                        })
                },
                {
                    "tag": "off every screen",
                    "value": Qt.rect(-5000, -5000, 300, 200)
                }
            ];
        }

        function test_storedBadGeometryCountsAsNone(data) {
            looseGeometry.value = data.value;
            const r = restored({
                    "windowGeometrySetting": looseGeometry
                });
            const width = Math.round(area().width / 2);
            const height = Math.round(area().height / 2);
            compareGeometry(r.window, area().x + Math.round((area().width - width) / 2), area().y + Math.round((area().height - height) / 2), width, height);
        }

        function test_storedBadVisibilityCountsAsNone_data() {
            return [
                {
                    "tag": "out of range",
                    "value": 42
                },
                {
                    "tag": "negative",
                    "value": -1
                },
                {
                    "tag": "fraction",
                    "value": 4.5
                },
                {
                    "tag": "text",
                    "value": "FullScreen"
                },
                {
                    "tag": "hidden",
                    "value": Window.Hidden
                }
            ];
        }

        function test_storedBadVisibilityCountsAsNone(data) {
            looseVisibility.value = data.value;
            const r = restored({
                    "windowVisibilitySetting": looseVisibility,
                    "windowInitialVisiblity": Window.Maximized
                });
            compare(r.window.visibility, Window.Maximized);
        }

        function test_storedSettingsAreRestored() {
            geometrySetting.value = Qt.rect(60, 70, 320, 240);
            visibilitySetting.value = Window.Maximized;
            const r = restored();
            compare(r.window.visibility, Window.Maximized);
            // The maximized size is never stored as the geometry.
            tryVerify(() => r.window.width !== 320);
            wait(300);
            compareRect(geometrySetting.value, 60, 70, 320, 240);
            compare(visibilitySetting.value, Window.Maximized);
        }

        function test_toggleFullscreenTwiceReturnsToTheVisibilityBefore_data() {
            return [
                {
                    "tag": "windowed",
                    "visibility": Window.Windowed
                },
                {
                    "tag": "maximized",
                    "visibility": Window.Maximized
                }
            ];
        }

        function test_toggleFullscreenTwiceReturnsToTheVisibilityBefore(data) {
            const r = restored();
            r.window.visibility = data.visibility;
            compare(r.utils.toggleFullscreen(), true);
            compare(r.window.visibility, Window.FullScreen);
            compare(r.utils.toggleFullscreen(), true);
            compare(r.window.visibility, data.visibility);
            // Already there: nothing to do.
            r.utils.exitFullscreen();
            compare(r.window.visibility, data.visibility);
        }

        function test_windowReplacedWhileTimersRun() {
            const r = restored();
            r.utils.toggleFullscreen();
            wait(300);
            r.window.visibility = Window.Minimized;
            wait(300);
            r.utils.restoreFromMinimized();
            const other = createTemporaryObject(windowComponent, testCase);
            r.utils.window = other;
            tryVerify(() => other.visible);
            wait(600);
            // The transition was for the first window and ended with it; the new
            // window is restored from the settings (full screen, stored before).
            compare(r.window.visibility, Window.Windowed);
            compare(other.visibility, Window.FullScreen);

            r.window.visibility = Window.Maximized;
            r.utils.window = null;
            wait(300);
            verify(visibilitySetting.value !== Window.Maximized);
        }

        function test_updatesCanBeSwitchedOff() {
            const r = restored({
                    "enableSettingUpdates": false
                });
            r.window.visibility = Window.Maximized;
            r.window.visibility = Window.Windowed;
            r.window.x = 5;
            wait(300);
            verify(nothingStored(geometrySetting));
            verify(nothingStored(visibilitySetting));
        }
    }
}
