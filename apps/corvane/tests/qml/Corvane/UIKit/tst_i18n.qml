import QtQuick
import QtQuick.Controls
import QtTest
import Corvane.UIKit
import CorvaneTest
import ruzazu

// Translated texts: lookups, counts, bad input, and a language switch that
// relabels a document that is already open.
TestCase {
    id: testCase

    function setLanguage(code) {
        App.coreSettings.setting("Language").value = code;
    }

    function cleanup() {
        setLanguage("en");
    }

    name: "I18n"
    when: windowShown

    function test_lookup_data() {
        return [
            { tag: "en close", language: "en", context: "control", key: "tr_close", expected: "Close" },
            { tag: "de close", language: "de", context: "control", key: "tr_close", expected: "Schließen" },
            { tag: "en own name", language: "en", context: "setting", key: "tr_language_de", expected: "Deutsch" },
            { tag: "de own name", language: "de", context: "setting", key: "tr_language_en", expected: "English" },
            { tag: "key of another context", language: "en", context: "setting", key: "tr_close", expected: "tr_close" },
            { tag: "composed key the catalogue lacks", language: "de", context: "language", key: "tr_xx-YY",
              expected: "tr_xx-YY" },
            { tag: "composed key it holds", language: "de", context: "language", key: "tr_" + "de-DE",
              expected: "Deutsch" }
        ];
    }
    function test_lookup(data) {
        setLanguage(data.language);
        compare(I18n.dTr(data.context, data.key), data.expected);
    }

    function test_counts_data() {
        return [
            { tag: "en 1", language: "en", n: 1, expected: "1 user online" },
            { tag: "en 3", language: "en", n: 3, expected: "3 users online" },
            { tag: "en 0", language: "en", n: 0, expected: "0 users online" },
            { tag: "en 2.7", language: "en", n: 2.7, expected: "2 users online" },
            { tag: "de 1", language: "de", n: 1, expected: "1 Person online" },
            { tag: "de 3", language: "de", n: 3, expected: "3 Personen online" },
            { tag: "de 0", language: "de", n: 0, expected: "0 Personen online" }
        ];
    }
    function test_counts(data) {
        setLanguage(data.language);
        compare(I18n.dTr("app", "tr_x_users_online", "", data.n), data.expected);
    }

    function test_bad_input_data() {
        return [
            { tag: "unknown context", args: ["nocontext", "tr_close"], expected: "tr_close" },
            { tag: "unknown key", args: ["control", "tr_no_such_key"], expected: "tr_no_such_key" },
            { tag: "empty key", args: ["control", ""], expected: "" },
            { tag: "no key", args: ["control"], expected: "" },
            { tag: "key no text", args: ["control", 42], expected: "" },
            { tag: "no context", args: [undefined, "tr_close"], expected: "tr_close" },
            { tag: "count a text", args: ["control", "tr_close", "", "three"], expected: "Close" },
            { tag: "count NaN", args: ["control", "tr_close", "", NaN], expected: "Close" },
            { tag: "count infinite", args: ["control", "tr_close", "", Infinity], expected: "Close" },
            { tag: "count negative", args: ["control", "tr_close", "", -4], expected: "Close" },
            { tag: "disambiguation no text", args: ["control", "tr_close", {}], expected: "Close" }
        ];
    }
    function test_bad_input(data) {
        TestHelper.startMessageCapture();
        let text;
        try {
            text = I18n.dTr.apply(I18n, data.args);
        } catch (error) {
            fail("dTr threw: " + error);
        }
        compare(TestHelper.takeMessages(), []);
        compare(text, data.expected);
    }

    Component {
        id: openDocument

        AppStub {
            id: app

            property alias button: button
            property alias heading: heading
            property int creations: 0

            Column {
                Text {
                    id: heading

                    text: I18n.dTr("control", "tr_close")
                }
                Button {
                    id: button

                    Accessible.description: I18n.dTr("app", "tr_x_users_online", "", 3)
                    Accessible.name: I18n.dTr("control", "tr_close")
                    ToolTip.text: I18n.dTr("control", "tr_copy")
                    ToolTip.visible: true
                    text: I18n.dTr("control", "tr_paste")

                    Component.onCompleted: app.creations += 1
                }
            }
        }
    }

    function test_language_switch_relabels_an_open_document() {
        const document = createTemporaryObject(openDocument, testCase);
        verify(document);
        const heading = document.heading;
        const button = document.button;
        compare(heading.text, "Close");
        compare(TestHelper.accessibleName(button), "Close");
        compare(button.ToolTip.text, "Copy");
        compare(button.text, "Paste");

        document.language = "de";
        compare(App.coreSettings.setting("Language").value, "de");
        compare(heading.text, "Schließen");
        compare(TestHelper.accessibleName(heading), "Schließen");
        compare(TestHelper.accessibleName(button), "Schließen");
        compare(button.Accessible.description, "3 Personen online");
        compare(button.ToolTip.text, "Kopieren");
        compare(button.text, "Einfügen");
        // The same objects, made once.
        verify(document.heading === heading && document.button === button);
        compare(document.creations, 1);

        setLanguage("en");
        compare(heading.text, "Close");
        compare(button.ToolTip.text, "Copy");
        compare(document.creations, 1);
    }

    function test_unknown_language_falls_back_to_english() {
        setLanguage("xx");
        compare(I18n.dTr("control", "tr_close"), "Close");
    }
}
