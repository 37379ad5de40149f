import QtQuick
import QtTest
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The text fields of the design system: tokens, the error text growing the
// field, the multi-line field's height, Escape, and bad input: very long
// pastes, control characters and line breaks where none are allowed.
Item {
    width: 400
    height: 480

    Zentra.ZentraWindow {
        id: window

        height: 480
        visible: true
        width: 400

        Column {
            spacing: 8
            width: 300

            TextField {
                id: field

                placeholder.text: "Name"
                width: parent.width
            }

            TextFieldMultiline {
                id: multiline

                placeholder.text: "Message"
                width: parent.width
            }

            // Held lower by its owner, as a chat panel does: it scrolls.
            TextFieldMultiline {
                id: capped

                targetHeight: 120
                width: parent.width
            }

            TextInput {
                id: bare

                width: parent.width
            }

            // The clipboard's source for the pastes.
            Zentra.TextEdit {
                id: clipboardSource

                height: 0
                width: 0
            }

            Item {
                id: sink

                activeFocusOnTab: true
                height: 1
                width: 1
            }
        }

        TestCase {
            id: testCase

            name: "TextFields"
            when: windowShown

            function init() {
                window.requestActivate();
                tryVerify(() => window.active, 5000);
                field.clear();
                field.displayError = false;
                field.error.text = "";
                field.help.text = "";
                multiline.input.text = "";
                capped.input.text = "";
                multiline.inputAllowLineBreaks = true;
                multiline.footerBar.visible = false;
                sink.forceActiveFocus(Qt.TabFocusReason);
            }

            function cleanup() {
                DesignTokens.darkTheme = false;
            }

            function compareColour(actual, expected) {
                verify(Qt.colorEqual(actual, expected), actual + " is not " + expected);
            }

            function copyToClipboard(text) {
                clipboardSource.text = text;
                clipboardSource.selectAll();
                clipboardSource.copy();
            }

            function test_tokens_data() {
                return [{
                        "tag": "TextField",
                        "field": field
                    }, {
                        "tag": "TextFieldMultiline",
                        "field": multiline
                    }];
            }

            function test_tokens(data) {
                const f = data.field;
                compare(f.background.radius, DesignTokens.sizeRadiusInputMedium);
                compareColour(f.colorBorder.up, DesignTokens.colorBorderInputBase);
                compareColour(f.colorBorder.hover, DesignTokens.colorBorderInputHover);
                compareColour(f.colorBorder.focused, DesignTokens.colorBorderInputFocused);
                compareColour(f.colorBorderDisabled, DesignTokens.colorBorderInputDisabled);
                compareColour(f.colorError, DesignTokens.colorFeedbackDangerBase);
                compare(f.widthBorderUp, DesignTokens.sizeBorderInputBase);
                compare(f.widthBorderFocused, DesignTokens.sizeBorderInputFocused);
                compare(f.widthBorderError, DesignTokens.sizeBorderInputError);
                compareColour(f.colorIcon, DesignTokens.colorIconSecondary);
                compareColour(f.colorIconDisabled, DesignTokens.colorIconHint);
                compareColour(f.colorIconFocused, DesignTokens.colorIconPrimary);
                compare(f.errorIcon.name, Icons.iconError);
                compareColour(f.input.color, DesignTokens.colorFontPrimary);
                compareColour(f.colorInputTextDisabled, DesignTokens.colorFontHint);
                compare(f.input.size, DesignTokens.sizeFontMedium);
                compare(f.input.weight, DesignTokens.weightFontNormal);
                verify(Qt.colorEqual(f.input.textSelectionColor, DesignTokens.colorFeedbackInfoDark2));
                compareColour(f.placeholder.color, DesignTokens.colorFontSecondary);
                compareColour(f.colorPlaceholderDisabled, DesignTokens.colorFontHint);
                compare(f.placeholder.size, DesignTokens.sizeFontMedium);
                for (const text of [f.help, f.error]) {
                    compare(text.size, DesignTokens.sizeFontSmall);
                    compare(text.weight, DesignTokens.weightFontNormal);
                    compare(text.leftPadding, DesignTokens.sizeSpacingSmall);
                }
                compareColour(f.colorSupplementaryText, DesignTokens.colorFontSecondary);
                compareColour(f.colorSupplementaryTextDisabled, DesignTokens.colorFontHint);
                compare(f.supplementaryTextMargin, DesignTokens.sizeSpacingXSmall);
                compare(f.spacing, DesignTokens.sizeSpacingSmall);
                compare(f.animationBorderColor.duration, DesignTokens.timeDurationXxFast);
                compare(f.animatorErrorTextOpacity.duration, DesignTokens.timeDurationXxFast);
                compare(f.animatorHelpTextOpacity.duration, DesignTokens.timeDurationXxFast);
                // A theme change reaches the field at once.
                DesignTokens.darkTheme = true;
                compareColour(f.input.color, DesignTokens.colorFontPrimary);
                // (The border's colour moves there, animated.)
                tryVerify(() => Qt.colorEqual(f.background.border.color, DesignTokens.colorBorderInputBase), 5000);
            }

            function test_otherTokens() {
                compare(field.height, DesignTokens.sizeHeightInputLarge);
                compare(field.animationHeight.duration, DesignTokens.timeDurationXFast);
                compare(multiline.footerBar.height, DesignTokens.sizeHeightListItemXxSmall);
                compareColour(multiline.footerBarDivider.color, DesignTokens.colorBorderPanelBase);
                compare(multiline.input.topPadding, DesignTokens.sizeSpacingXSmall);
                compare(multiline.input.bottomPadding, DesignTokens.sizeSpacingXSmall);
                verify(multiline.scrollBar instanceof ScrollBarStyled);
                compareColour(bare.color, DesignTokens.colorFontPrimary);
                compare(bare.size, DesignTokens.sizeFontMedium);
                compare(bare.weight, DesignTokens.weightFontNormal);
                verify(Qt.colorEqual(bare.textSelectionColor, DesignTokens.colorFeedbackInfoDark2));
            }

            function test_errorGrowsTheField() {
                const base = DesignTokens.sizeHeightInputLarge;
                compare(field.height, base);
                field.error.text = "This name is taken";
                field.displayError = true;
                const target = base + field.error.height + DesignTokens.sizeSpacingXSmall;
                verify(field.error.height > 0);
                // Animated: it starts below its new height and reaches it.
                verify(field.height < target);
                tryCompare(field, "height", target, 5000);
                compareColour(field.background.border.color, DesignTokens.colorFeedbackDangerBase);
                compare(field.background.border.width, DesignTokens.sizeBorderInputError);
                tryCompare(field.error, "opacity", 1, 5000);
                field.displayError = false;
                tryCompare(field, "height", base, 5000);
                compare(field.background.border.width, DesignTokens.sizeBorderInputBase);
            }

            function test_multilineHeight() {
                multiline.input.text = "One line";
                compare(multiline.input.lineCount, 1);
                compare(multiline.height, DesignTokens.sizeHeightInputLarge);
                multiline.input.text = "One\nTwo\nThree\nFour";
                const grown = multiline.input.contentHeight + DesignTokens.sizeSpacingSmall;
                verify(grown > DesignTokens.sizeHeightInputLarge);
                compare(multiline.height, grown);
                multiline.footerBar.visible = true;
                compare(multiline.height, grown + DesignTokens.sizeHeightListItemXxSmall + multiline.background.border.width);
                // The text fits: it does not scroll.
                verify(!multiline.inputFlickable.interactive);
            }

            function test_escapeRemovesTheFocus_data() {
                return [{
                        "tag": "TextField",
                        "input": field.input
                    }, {
                        "tag": "TextFieldMultiline",
                        "input": multiline.input
                    }];
            }

            function test_escapeRemovesTheFocus(data) {
                data.input.forceActiveFocus(Qt.TabFocusReason);
                verify(data.input.activeFocus);
                keyClick(Qt.Key_Escape);
                verify(!data.input.activeFocus);
            }

            // Held whole, scrolled to the cursor at its end, and shown from
            // its beginning once the focus leaves.
            function test_longPaste() {
                const text = "word ".repeat(20000);
                compare(text.length, 100000);
                copyToClipboard(text);
                field.input.forceActiveFocus(Qt.TabFocusReason);
                field.input.paste();
                compare(field.text.length, 100000);
                compare(field.input.cursorPosition, 100000);
                const cursor = field.input.cursorRectangle;
                verify(cursor.x >= 0 && cursor.x <= field.input.width, "cursor at " + cursor.x);
                verify(field.input.contentWidth > field.input.width);
                sink.forceActiveFocus(Qt.TabFocusReason);
                compare(field.input.positionAt(0, field.input.height / 2), 0);
                capped.input.forceActiveFocus(Qt.TabFocusReason);
                capped.input.paste();
                compare(capped.input.length, 100000);
                const flickable = capped.inputFlickable;
                verify(flickable.contentY > 0);
                const rectangle = capped.input.cursorRectangle;
                verify(rectangle.y >= flickable.contentY && rectangle.y + rectangle.height <= flickable.contentY + flickable.height);
            }

            function test_controlCharactersShowNothing_data() {
                return [{
                        "tag": "TextField",
                        "field": field,
                        "text": field.input,
                        "plain": "a\u0001\u0007\u001b\u007f\u0085b"
                    }, {
                        "tag": "TextFieldMultiline",
                        "field": multiline,
                        "text": multiline.input,
                        "plain": "a\u0001\u0007\t\u001b\u007fb"
                    }];
            }

            function test_controlCharactersShowNothing(data) {
                data.text.text = "ab";
                const width = data.text.contentWidth;
                data.text.text = "";
                copyToClipboard(data.plain);
                data.text.forceActiveFocus(Qt.TabFocusReason);
                data.text.paste();
                compare(data.text.text, "ab");
                compare(data.text.contentWidth, width);
            }

            function test_lineBreaks() {
                copyToClipboard("first\nsecond\r\nthird");
                multiline.input.forceActiveFocus(Qt.TabFocusReason);
                multiline.input.paste();
                compare(multiline.input.lineCount, 3);
                multiline.input.text = "";
                multiline.inputAllowLineBreaks = false;
                multiline.input.paste();
                compare(multiline.input.text, "firstsecondthird");
                compare(multiline.input.lineCount, 1);
                keyClick(Qt.Key_Return, Qt.ShiftModifier);
                compare(multiline.input.text, "firstsecondthird");
            }
        }
    }
}
