import QtQuick
import QtTest
import Zentra

// The shared functions of Utils and LayoutTypes, and the library switches.
Item {
    id: root

    ZentraWindow {
        id: window
        visible: true
        width: 800
        height: 600

        Item {
            id: outer
            x: 30
            y: 40

            Item {
                id: inner
                x: 5
                y: 6
            }
        }
        Item {
            id: behind
            activeFocusOnTab: true
            Accessible.name: "behind the dialog"
            Accessible.role: Accessible.Button
        }
        Item {
            id: dialog
        }
        Item {
            id: elsewhere
            focus: true
        }
    }

    Component {
        id: counterComponent
        DialogRefCounter {}
    }

    TestCase {
        name: "Utils"
        when: windowShown

        function test_formatFileSize_data() {
            return [
                { tag: "1023", bytes: 1023, text: "< 1 KB" },
                { tag: "1024", bytes: 1024, text: "1 KB" },
                { tag: "1535", bytes: 1535, text: "1 KB" },
                { tag: "1536", bytes: 1536, text: "2 KB" },
                { tag: "2560", bytes: 2560, text: "3 KB" },
                { tag: "1048064", bytes: 1048064, text: "1024 KB" },
                { tag: "1048576", bytes: 1048576, text: "1 MB" },
                { tag: "1073741823", bytes: 1073741823, text: "1024 MB" },
                { tag: "1073741824", bytes: 1073741824, text: "1 GB" },
                { tag: "2147483647", bytes: 2147483647, text: "2 GB" },
                { tag: "3 GiB", bytes: 3 * 1073741824, text: "3 GB" },
                { tag: "5 TiB", bytes: 5 * 1099511627776, text: "5120 GB" },
                { tag: "fraction", bytes: 1535.9, text: "1 KB" },
                { tag: "-5", bytes: -5, text: "< 1 KB" },
                { tag: "NaN", bytes: NaN, text: "< 1 KB" },
                { tag: "Infinity", bytes: Infinity, text: "< 1 KB" },
                { tag: "-Infinity", bytes: -Infinity, text: "< 1 KB" },
            ];
        }

        function test_formatFileSize(data) {
            compare(Utils.formatFileSize(data.bytes), data.text);
        }

        function test_formatDuration_data() {
            return [
                { tag: "0", ms: 0, short: "00:00", long: "0:00:00" },
                { tag: "59999", ms: 59999, short: "00:59", long: "0:00:59" },
                { tag: "3723000", ms: 3723000, short: "02:03", long: "1:02:03" },
                { tag: "36000000", ms: 36000000, short: "00:00", long: "10:00:00" },
                { tag: "negative", ms: -1000, short: "00:00", long: "0:00:00" },
                { tag: "NaN", ms: NaN, short: "00:00", long: "0:00:00" },
                { tag: "Infinity", ms: Infinity, short: "00:00", long: "0:00:00" },
            ];
        }

        function test_formatDuration(data) {
            compare(Utils.formatDuration(data.ms), data.short);
            compare(Utils.formatDuration(data.ms, true), data.long);
        }

        function test_sanitizeForFilename_data() {
            return [
                { tag: "accents and an en dash", text: "Été 2024 – Report!", result: "ete_2024_report" },
                { tag: "runs of spaces", text: "  Hello   World__2  ", result: "hello_world_2" },
                { tag: "hyphen", text: "a - b", result: "a_-_b" },
                { tag: "sharp s", text: "Straße", result: "strae" },
                { tag: "underscores around", text: "_x_", result: "x" },
                { tag: "empty", text: "", result: "" },
                { tag: "null", text: null, result: "" },
                { tag: "non-Latin only", text: "Привет мир", result: "" },
                { tag: "ligature", text: "\uFB01le", result: "file" },
                { tag: "full-width", text: "\uFF21\uFF22\uFF23\uFF11", result: "abc1" },
                { tag: "unicode spaces", text: "a\u3000b\u2028c\uFEFFd", result: "a_b_c_d" },
            ];
        }

        function test_sanitizeForFilename(data) {
            compare(Utils.sanitizeForFilename(data.text), data.result);
        }

        function test_sanitizeForFilenameOfALongText_data() {
            return [
                { tag: "mixed", text: "Ab é-!  ".repeat(131072), length: 6 * 131072 - 1 },
                { tag: "accents only", text: "é".repeat(1048576), length: 1048576 },
            ];
        }

        function test_sanitizeForFilenameOfALongText(data) {
            const text = data.text;
            // A megabyte of text (quadratic work would take minutes here).
            const result = Utils.sanitizeForFilename(text);
            verify(/^[a-z0-9_-]*$/.test(result));
            compare(result.length, data.length);
        }

        function test_extendAndIsObjectEmpty() {
            const target = { a: 1, b: 2 };
            compare(Utils.extend(target, null), target);
            compare(Utils.extend(target, undefined), target);
            function WithPrototype() {}
            WithPrototype.prototype.inherited = true;
            const source = new WithPrototype();
            source.b = 3;
            source.c = 4;
            const result = Utils.extend(target, source);
            compare(result, target);
            compare(JSON.stringify(result), JSON.stringify({ a: 1, b: 3, c: 4 }));

            compare(Utils.isObjectEmpty({}), true);
            compare(Utils.isObjectEmpty(null), true);
            compare(Utils.isObjectEmpty(undefined), true);
            compare(Utils.isObjectEmpty(""), true);
            compare(Utils.isObjectEmpty([1]), false);
            compare(Utils.isObjectEmpty(new WithPrototype()), false);
        }

        function test_getAbsolutePosition() {
            compare(Utils.getAbsolutePosition(inner), Qt.point(35, 46));
            ignoreWarning(/given item is null!/);
            compare(Utils.getAbsolutePosition(null), Qt.point(-1, -1));
        }

        function test_layoutToggle() {
            compare(LayoutTypes.toggle(LayoutTypes.Grid, LayoutTypes.Grid, LayoutTypes.List), LayoutTypes.List);
            compare(LayoutTypes.toggle(LayoutTypes.List, LayoutTypes.Grid, LayoutTypes.List), LayoutTypes.Grid);
            compare(LayoutTypes.toggle(LayoutTypes.Tree, LayoutTypes.Grid, LayoutTypes.List), LayoutTypes.Grid);
            compare([LayoutTypes.Grid, LayoutTypes.List, LayoutTypes.Tree], [0, 1, 2]);
        }

        function test_switchesAndMarker() {
            compare(Utils.leftToRightMarker, "\u200E");
            compare(ZentraViewState.state, 0);
            for (const name of ["alwaysKeepExpandablesLoaded", "disableGradientEffects", "enableAccordionAnimations",
                    "enableListItemLayer", "enablePushViewAnimations"])
                compare(ZentraConfig[name], false, name);
        }

        function test_focusNeverLandsBehindAnOpenDialog() {
            window.requestActivate();
            tryCompare(window, "active", true);
            elsewhere.forceActiveFocus();
            const focused = window.activeFocusItem;
            const counter = createTemporaryObject(counterComponent, window.contentItem, { item: dialog });
            compare(window.dialogCount, 1);
            tryCompare(behind.DialogCheck, "isBehindDialog", true);
            compare(Utils.forceActiveFocusWithLastReason(behind), false);
            compare(behind.activeFocus, false);
            compare(window.activeFocusItem, focused);
            compare(Utils.forceActiveFocusWithLastReason(null), false);
            compare(Utils.forceActiveFocusWithLastReasonWithDialogCheck(behind, true), true);
            tryCompare(behind, "activeFocus", true);
        }
    }
}
