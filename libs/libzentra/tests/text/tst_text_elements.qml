import QtQuick
import QtQuick as QQ
import QtTest
import Zentra
import ZentraTest

// Sizes, scaling, font and rendering of Text, TextEdit and TextInput, their
// accessibility, the input's keys and focus, the style blocks of RichText and
// SelectableText, and hostile content.
Item {
    id: root

    ZentraWindow {
        id: window

        width: 600
        height: 400
        visible: true

        Item {
            id: dialog

            anchors.fill: parent
        }
    }

    // On the screen of pixel ratio 2 of the configuration.
    ZentraWindow {
        id: highWindow

        width: 300
        height: 200
        visible: true
    }

    Component {
        id: textComponent
        Text {}
    }
    Component {
        id: textEditComponent
        TextEdit {}
    }
    Component {
        id: textInputComponent
        TextInput {}
    }
    Component {
        id: richTextComponent
        RichText {}
    }
    Component {
        id: selectableTextComponent
        SelectableText {}
    }
    Component {
        id: counterComponent
        DialogRefCounter {}
    }
    Component {
        id: anchoredTextComponent
        Item {
            property alias text: label
            width: 200
            height: 60
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: "Centred"
            }
        }
    }

    TestCase {
        id: testCase
        name: "TextElements"
        when: windowShown

        function init() {
            verify(TestHelper.activateWindow(window));
        }

        function cleanup() {
            Platform.forcedPlatform = Platform.ForcedPlatformOff;
            SystemFont.fontFamilyOverride = "";
            SystemFont.fontScaleFactor = 1;
        }

        function make(component, properties, parent) {
            const item = createTemporaryObject(component, parent === undefined ? window.contentItem : parent, properties || {});
            verify(item !== null);
            return item;
        }

        function test_effectivePixelSize_data() {
            return [
                { tag: "15 at 1", size: 15, scale: 1, pixels: 15 },
                { tag: "15 at 1.2", size: 15, scale: 1.2, pixels: 18 },
                { tag: "15 at 1.35", size: 15, scale: 1.35, pixels: 20 },
                { tag: "15 at 1.5", size: 15, scale: 1.5, pixels: 22 },
                { tag: "13 at 1.35", size: 13, scale: 1.35, pixels: 17 },
            ];
        }

        function test_effectivePixelSize(data) {
            SystemFont.fontScaleFactor = data.scale;
            for (const component of [textComponent, textEditComponent, textInputComponent]) {
                const item = make(component, { size: data.size, text: "Scaled" });
                compare(item._effectivePixelSize, data.pixels);
                compare(item.font.pixelSize, data.pixels);
                compare(item.font.family, "Roboto");
                compare(item.font.weight, 400);
                const unscaled = make(component, { size: data.size, supportsGlobalFontScaling: false });
                compare(unscaled._effectivePixelSize, data.size);
                compare(unscaled.font.pixelSize, data.size);
            }
        }

        function test_defaults() {
            const text = make(textComponent, { text: "a" });
            compare(text.size, 15);
            compare(text.textFormat, QQ.Text.PlainText);
            compare(text.renderType, QQ.Text.NativeRendering);
            compare(text.font.hintingPreference, Font.PreferDefaultHinting);
            compare(text.renderTypeQuality, QQ.Text.DefaultRenderTypeQuality);
            const edit = make(textEditComponent);
            compare(edit.textMargin, 0);
            compare(edit.textFormat, QQ.TextEdit.PlainText);
            compare(edit.selectionColor, "#0000ff");
            const input = make(textInputComponent, { weight: 700 });
            compare(input.font.weight, 700);
            compare(input.selectionColor, "#0000ff");
            Platform.forcedPlatform = Platform.ForcedPlatformWasm;
            fuzzyCompare(edit.selectionColor.a, 0.99, 0.001);
            fuzzyCompare(input.selectionColor.a, 0.99, 0.001);
        }

        // Scaling moves the drawn size across the Windows thresholds.
        function test_scalingOnWindowsWithSegoe() {
            Platform.forcedPlatform = Platform.ForcedPlatformWindows;
            SystemFont.fontFamilyOverride = "Segoe UI";
            const holder = make(anchoredTextComponent);
            const text = holder.text;
            compare(text.renderType, QQ.Text.NativeRendering);
            compare(text.anchors.verticalCenterOffset, -1);
            compare(text.font.hintingPreference, Font.PreferNoHinting);
            SystemFont.fontScaleFactor = 1.35;
            compare(text._effectivePixelSize, 20);
            compare(text.renderType, QQ.Text.NativeRendering);
            compare(text.anchors.verticalCenterOffset, -2);
            SystemFont.fontScaleFactor = 1.5;
            compare(text._effectivePixelSize, 22);
            compare(text.renderType, QQ.Text.QtRendering);
            compare(text.anchors.verticalCenterOffset, -1);
            const edit = make(textEditComponent);
            compare(edit.renderType, QQ.Text.QtRendering);
            SystemFont.fontScaleFactor = 0.8;
            compare(text._effectivePixelSize, 12);
            compare(text.font.hintingPreference, Font.PreferFullHinting);
            compare(edit.renderType, QQ.Text.NativeRendering);
        }

        // Each element reads the ratio of its own window; with none it is 1.0.
        function test_windowPixelRatio() {
            TestHelper.moveToScreen(highWindow, 1);
            tryCompare(highWindow, "devicePixelRatio", 2.0);
            compare(window.devicePixelRatio, 1.0);
            Platform.forcedPlatform = Platform.ForcedPlatformWindows;
            for (const component of [textComponent, textEditComponent, textInputComponent]) {
                const high = make(component, { size: 13, text: "High" }, highWindow.contentItem);
                const standard = make(component, { size: 13, text: "Standard" });
                const outside = make(component, { size: 13, text: "Nowhere" }, null);
                compare(high._windowDevicePixelRatio(), 2.0);
                compare(high.font.hintingPreference, Font.PreferNoHinting);
                compare(high.renderType, QQ.Text.QtRendering);
                compare(standard.font.hintingPreference, Font.PreferFullHinting);
                compare(standard.renderType, QQ.Text.NativeRendering);
                compare(outside._windowDevicePixelRatio(), 1.0);
                compare(outside.font.hintingPreference, Font.PreferFullHinting);
                // Moved into the other window, it follows that window's ratio.
                standard.parent = highWindow.contentItem;
                compare(standard.renderType, QQ.Text.QtRendering);
            }
        }

        function test_hostileScaleFactors_data() {
            return [
                { tag: "zero", scale: 0, pixels: 0 },
                { tag: "negative", scale: -2, pixels: -30 },
                { tag: "NaN", scale: NaN, pixels: 0 },
                { tag: "1e12", scale: 1e12, pixels: (15 * 1e12) | 0 },
                { tag: "infinity", scale: Infinity, pixels: 0 },
            ];
        }

        // The Part's arithmetic, and a font that stays laid out without warnings.
        function test_hostileScaleFactors(data) {
            const text = make(textComponent, { text: "Still here" });
            const input = make(textInputComponent, { text: "Still here" });
            TestHelper.startMessageCapture();
            SystemFont.fontScaleFactor = data.scale;
            wait(0);
            const messages = TestHelper.takeMessages();
            compare(text._effectivePixelSize, data.pixels);
            compare(input._effectivePixelSize, data.pixels);
            compare(text.font.pixelSize, Math.max(1, data.pixels));
            verify(text.font.pixelSize >= 1);
            verify(text.implicitWidth > 0);
            compare(messages.filter(line => line.startsWith("warning")), []);
        }

        function test_accessibility_data() {
            const dialogRow = { behindDialog: true };
            return [
                { tag: "text", component: textComponent, props: { text: "Hello" }, role: Accessible.StaticText, name: "Hello", ignored: false },
                { tag: "heading", component: textComponent, props: { text: "Title", heading: true }, role: Accessible.Heading, name: "Title", ignored: false },
                { tag: "empty text", component: textComponent, props: { text: "" }, role: Accessible.StaticText, name: "", ignored: true },
                { tag: "invisible text", component: textComponent, props: { text: "x", visible: false }, role: Accessible.StaticText, name: "x", ignored: true },
                { tag: "not accessible", component: textComponent, props: { text: "x", accessible: false }, role: Accessible.StaticText, name: "x", ignored: true },
                { tag: "text behind a dialog", component: textComponent, props: { text: "x" }, role: Accessible.StaticText, name: "x", ignored: true, behindDialog: true },
                { tag: "markup in plain text", component: textComponent, props: { text: "a <b> c" }, role: Accessible.StaticText, name: "a <b> c", ignored: false },
                { tag: "styled text", component: textComponent, props: { text: "a <b>b</b>  c", textFormat: QQ.Text.StyledText }, role: Accessible.StaticText, name: "a b c", ignored: false },
                { tag: "edit", component: textEditComponent, props: { text: "Edit" }, role: Accessible.EditableText, name: "Edit", ignored: false },
                { tag: "empty edit", component: textEditComponent, props: { text: "" }, role: Accessible.EditableText, name: "", ignored: false },
                { tag: "edit behind a dialog", component: textEditComponent, props: { text: "e" }, role: Accessible.EditableText, name: "e", ignored: false, behindDialog: true },
                { tag: "input", component: textInputComponent, props: { text: "typed" }, role: Accessible.EditableText, name: "", ignored: false },
                { tag: "disabled input", component: textInputComponent, props: { text: "typed", enabled: false }, role: Accessible.EditableText, name: "", ignored: true },
                { tag: "input behind a dialog", component: textInputComponent, props: { text: "typed" }, role: Accessible.EditableText, name: "", ignored: true, behindDialog: true },
                { tag: "rich text", component: richTextComponent, props: { richText: "<p>Rich <a href='https://x.test'>link</a></p>", externalCss: "p { margin: 0; }" }, role: Accessible.StaticText, name: "Rich link", ignored: false },
                { tag: "selectable text", component: selectableTextComponent, props: { htmlText: "Sel <i>it</i>", linkColor: "red" }, role: Accessible.StaticText, name: "Sel it", ignored: false },
            ];
        }

        function test_accessibility(data) {
            const item = make(data.component, data.props);
            if (data.behindDialog)
                createTemporaryObject(counterComponent, window.contentItem, { item: dialog });
            compare(item.Accessible.role, data.role);
            compare(TestHelper.accessibleName(item), data.name);
            compare(item.Accessible.ignored, data.ignored);
            verify(TestHelper.accessibleName(item).indexOf("style") === -1);
        }

        function test_multiLine() {
            const text = make(textComponent, { text: "first\nsecond" });
            compare(text.lineCount, 2);
            compare(text.Accessible.multiLine, true);
            compare(text.rawText, "first\nsecond");
            // A rich text's line break collapses as HTML does.
            const styled = make(textComponent, { text: "first\nsecond", textFormat: QQ.Text.RichText });
            compare(styled.rawText, "first second");
            const single = make(textComponent, { text: "one line" });
            compare(single.Accessible.multiLine, false);
            const edit = make(textEditComponent, { width: 80, wrapMode: QQ.TextEdit.Wrap, text: "words that wrap onto a second line" });
            verify(edit.lineCount > 1);
            compare(edit.Accessible.multiLine, true);
        }

        function test_inputKeyboardFocus() {
            const before = make(textInputComponent, { width: 100, height: 30, text: "before" });
            before.activeFocusOnTab = true;
            const input = make(textInputComponent, { y: 40, width: 100, height: 30, text: "input" });
            input.activeFocusOnTab = true;
            before.forceActiveFocus();
            keyClick(Qt.Key_Tab);
            verify(input.activeFocus);
            compare(input.hasKeyboardFocus, true);
            before.forceActiveFocus();
            mouseClick(input, 10, 10);
            verify(input.activeFocus);
            compare(input.hasKeyboardFocus, false);
        }

        function test_inputInteractionKeys() {
            const input = make(textInputComponent, { width: 100, height: 30, text: "input" });
            const interact = signalSpy.createObject(testCase, { target: input, signalName: "keyInteractPressed" });
            const accepted = signalSpy.createObject(testCase, { target: input, signalName: "accepted" });
            input.forceActiveFocus();
            keyClick(Qt.Key_Return);
            compare(interact.count, 1);
            compare(interact.signalArguments[0][0] !== undefined, true);
            compare(accepted.count, 1);
            keyClick(Qt.Key_Enter);
            compare(interact.count, 2);
            keyClick(Qt.Key_Space);
            compare(interact.count, 2);
            compare(input.text, "input ");
            keyClick(Qt.Key_A);
            compare(interact.count, 2);
            // A receiver that accepts the key keeps it from the input.
            input.keyInteractPressed.connect(event => { event.accepted = true; });
            keyClick(Qt.Key_Return);
            compare(interact.count, 3);
            compare(accepted.count, 2);
            interact.destroy();
            accepted.destroy();
        }

        function test_longInputShowsItsBeginningWithoutFocus() {
            const input = make(textInputComponent, { width: 80, height: 30, text: "a long input that cannot fit in eighty pixels at all" });
            const other = make(textInputComponent, { y: 40, width: 80, height: 30 });
            input.forceActiveFocus();
            input.cursorPosition = input.text.length;
            verify(input.contentWidth > input.width);
            const scrolledEnd = input.positionToRectangle(input.text.length).x;
            verify(scrolledEnd <= input.width, "the end is visible while focused");
            other.forceActiveFocus();
            compare(input.positionToRectangle(0).x, 0);
        }

        function test_styleBlocks() {
            const rich = make(richTextComponent, { linkColor: "#3366cc", richText: "x" });
            compare(rich.css, "<style>a { color: #3366cc; } </style>");
            compare(rich.text, "<style>a { color: #3366cc; } </style>x");
            rich.externalCss = "p { margin: 0; }";
            compare(rich.css, "<style>a { color: #3366cc; } p { margin: 0; }</style>");
            compare(rich.textFormat, QQ.Text.RichText);
            compare(rich.wrapMode, QQ.Text.Wrap);
            compare(rich.rawText, "x");

            Platform.forcedPlatform = Platform.ForcedPlatformMacOS;
            const selectable = make(selectableTextComponent, { linkColor: "#3366cc", htmlText: "y" });
            compare(selectable.css, "<style>a { color: #3366cc; font-weight: 500; }</style>");
            compare(selectable.rawText, "y");
            compare(selectable.readOnly, true);
            compare(selectable.textFormat, QQ.TextEdit.RichText);
            Platform.forcedPlatform = Platform.ForcedPlatformWasm;
            compare(selectable.css, "<style>a { color: #fc3366cc; font-weight: 500; }</style>");
        }

        function test_escapeHtml() {
            compare(Utils.escapeHtml(`<a href="x">Tom & 'Jerry'</a>`), "&lt;a href=&quot;x&quot;&gt;Tom &amp; &#39;Jerry&#39;&lt;/a&gt;");
            compare(Utils.escapeHtml(""), "");
            compare(Utils.escapeHtml("&amp;"), "&amp;amp;");
            const rich = make(richTextComponent, { richText: Utils.escapeHtml("<b>not bold</b> & more") });
            compare(rich.rawText, "<b>not bold</b> & more");
        }

        function test_shownName_data() {
            return [
                { tag: "plain", name: "Daily standup", shown: "Daily standup" },
                { tag: "markup stays text", name: "<b>x</b> &amp;", shown: "<b>x</b> &amp;" },
                { tag: "override", name: "a\u202Eb\u202Cc", shown: "abc" },
                { tag: "isolates and marks", name: "\u2066l\u2067r\u2068f\u2069\u200E\u200F\u061C.", shown: "lrf." },
                { tag: "C0, DEL and C1", name: "a\u0000b\u0009c\u001bd\u007fe\u0085f\u009fg", shown: "a b c d e f g" },
                { tag: "line breaks", name: "one\r\ntwo\u2028three\u2029", shown: "one  two three " },
                { tag: "astral characters", name: "\ud83d\ude00 ok", shown: "\ud83d\ude00 ok" },
                { tag: "no name", name: undefined, shown: "" },
            ];
        }

        function test_shownName(data) {
            compare(Utils.shownName(data.name), data.shown);
        }

        function test_shownNameOfTenThousandCharacters() {
            const name = ("\u202Ex\u001b").repeat(3334).slice(0, 10000);
            const shown = Utils.shownName(name);
            compare(shown.length, 10000 - 3334);
            verify(!/[\u202E\u001b]/.test(shown));
        }

        // The extension is drawn last on the right: a mark before its dot and
        // after it, and no override or control of the name left.
        function test_shownFileName_data() {
            return [
                { tag: "plain", name: "Quarterly plan.pdf", shown: "\u200EQuarterly plan\u200E.pdf\u200E" },
                { tag: "override", name: "invoice\u202Efdp.exe", shown: "\u200Einvoicefdp\u200E.exe\u200E" },
                { tag: "isolate and embedding", name: "\u2067a\u202Bb.c\u2069", shown: "\u200Eab\u200E.c\u200E" },
                { tag: "controls", name: "a\u0007b\u001b[31m.png\u0085", shown: "\u200Ea b [31m\u200E.png \u200E" },
                { tag: "last dot", name: "a.tar.gz", shown: "\u200Ea.tar\u200E.gz\u200E" },
                { tag: "no dot", name: "README", shown: "\u200EREADME\u200E" },
                { tag: "right to left letters", name: "\u05D3\u05D5\u05D7.exe", shown: "\u200E\u05D3\u05D5\u05D7\u200E.exe\u200E" },
                { tag: "empty", name: "", shown: "" },
                { tag: "no name", name: undefined, shown: "" },
            ];
        }

        function test_shownFileName(data) {
            compare(Utils.shownFileName(data.name), data.shown);
        }

        // Messages: the name's rules with line breaks and tabs kept; the copy
        // keeps the overrides that were sent and loses the controls.
        function test_shownText_data() {
            return [
                { tag: "plain", text: "Morning, Ada!", shown: "Morning, Ada!", copied: "Morning, Ada!" },
                { tag: "override", text: "evil \u202Egnp.exe and", shown: "evil gnp.exe and", copied: "evil \u202Egnp.exe and" },
                { tag: "embeddings, isolates, marks", text: "\u202Aa\u202Bb\u202Cc\u202Dd\u2066e\u2067f\u2068g\u2069\u200E\u200F\u061C.",
                  shown: "abcdefg.", copied: "\u202Aa\u202Bb\u202Cc\u202Dd\u2066e\u2067f\u2068g\u2069\u200E\u200F\u061C." },
                { tag: "controls", text: "ctl\u0001\u0005\u0007\u00a4\u001b[31mRED\u001b[0m\u0085\u009f\u007f",
                  shown: "ctl   \u00a4 [31mRED [0m   ", copied: "ctl\u00a4[31mRED[0m" },
                { tag: "line breaks and tabs", text: "one\ntwo\r\nthree\rfour\tfive\u2028six\u2029",
                  shown: "one\ntwo\nthree\nfour\tfive\u2028six\u2029", copied: "one\ntwo\r\nthree\rfour\tfive\u2028six\u2029" },
                { tag: "no text", text: undefined, shown: "", copied: "" },
            ];
        }

        function test_shownText(data) {
            compare(Utils.shownText(data.text), data.shown);
            compare(Utils.copiedText(data.text), data.copied);
        }

        function test_shownMarkup_data() {
            return [
                { tag: "characters", html: "<p>evil \u202Egnp.exe\u001b and</p>", shown: "<p>evil gnp.exe  and</p>" },
                { tag: "references", html: "a&#x202E;b&#8238;c&#X202e;d&lrm;e&rlm;f&#x2066;g&#1564;h", shown: "abcdefgh" },
                { tag: "control references", html: "a&#27;b&#x85;c&#0;d&#10;e&#9;f", shown: "a b c d&#10;e&#9;f" },
                { tag: "other references stay", html: "&amp;#x202E; &lt;b&gt; &#x41; &#x1F600; &unknown; &#xZZ; & ;", shown: "&amp;#x202E; &lt;b&gt; &#x41; &#x1F600; &unknown; &#xZZ; & ;" },
                { tag: "unterminated", html: "x &#x202E", shown: "x &#x202E" },
            ];
        }

        function test_shownMarkup(data) {
            compare(Utils.shownMarkup(data.html), data.shown);
        }

        // Malformed markup and control characters are shown and named without an exception.
        function test_hostileContent_data() {
            return [
                { tag: "unterminated tag", text: "before <b unterminated" },
                { tag: "unterminated entity", text: "a &amp b &#x41 c &unknown;" },
                { tag: "unbalanced", text: "</p></p><i><b>x</i>" },
                { tag: "control characters", text: "nul\u0000bell\u0007esc\u001bend" },
                { tag: "deep nesting", text: "<b>".repeat(2000) + "deep" },
            ];
        }

        function test_hostileContent(data) {
            TestHelper.startMessageCapture();
            const rich = make(richTextComponent, { richText: data.text, width: 300 });
            const selectable = make(selectableTextComponent, { htmlText: data.text, width: 300 });
            const plain = make(textComponent, { text: data.text });
            wait(0);
            const messages = TestHelper.takeMessages();
            compare(plain.rawText, data.text);
            verify(typeof rich.rawText === "string");
            verify(typeof selectable.rawText === "string");
            compare(messages.filter(line => line.indexOf("Error") !== -1 || line.indexOf("TypeError") !== -1), []);
        }

        // A megabyte of text is converted once per change.
        function test_largeText() {
            const big = "word ".repeat(200 * 1024);
            for (const component of [textComponent, richTextComponent, selectableTextComponent]) {
                const item = make(component, { width: 400 });
                const spy = signalSpy.createObject(testCase, { target: item, signalName: "rawTextChanged" });
                if (component === textComponent)
                    item.text = big;
                else if (component === richTextComponent)
                    item.richText = big;
                else
                    item.htmlText = big;
                compare(spy.count, 1);
                verify(item.rawText.length >= big.length - 1);
                for (let i = 0; i < 5; ++i)
                    compare(TestHelper.accessibleName(item).length, item.rawText.length);
                compare(spy.count, 1);
                spy.destroy();
            }
        }
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }
}
