import QtQuick
import Zentra
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// "About Corvane": the version row, the legal links and the about text. A
// click on the version row copies the product's name, version, environment
// and system to the clipboard; a Shift+click or a long press asks for the
// render benchmark instead.
ListItemAccordion {
    id: root

    // What the version row copies.
    readonly property string versionText: I18n.dTr("app", "tr_name") + " " + App.appInfo.version + " (env:"
                                          + App.appInfo.environment + ")" + versionRow.description

    signal goToBenchmark

    function copyVersion() {
        ZentraUtils.copyToClipboard(root.versionText);
    }

    icon.name: Icons.iconCorvaneIcon
    objectName: "ListItemAboutCorvane"
    text: I18n.dTr("setting", "tr_category_about")
    width: parent ? parent.width : 0

    ListItemAccordionTwoLine {
        id: versionRow

        description: "OS: " + ZentraUtils.getOSInfo()
        interactive: true
        objectName: "ListItemAboutCorvane version"
        text: I18n.dTr("app", "tr_version").arg(App.appInfo.version)
        width: parent ? parent.width : 0

        secondary.children: ButtonRound {
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            icon.name: Icons.iconFileCopy
            objectName: "ListItemAboutCorvane copy"
            text: I18n.dTr("control", "tr_copy_to_clipboard")
            visible: PlatformUIFeatures.clipboardSupport

            onClicked: root.copyVersion()
        }

        onClicked: mouse => {
            if (mouse && mouse.button === Qt.LeftButton && (mouse.modifiers & Qt.ShiftModifier))
                root.goToBenchmark();
            else
                root.copyVersion();
        }
        onPressAndHold: root.goToBenchmark()
    }
    ListDivider {}
    ListItemExternalLinkAppendix2 {}
    ListItemExternalLinkPrivacy {}
    ListItemExternalLinkTerms {}
    ListItemExternalLinkAccessibilityNote {}
    ListDivider {}
    Text {
        bottomPadding: DesignTokens.sizeSpacingXSmall
        color: DesignTokens.colorFontSecondary
        leftPadding: DesignTokens.sizeSpacingSmall
        objectName: "ListItemAboutCorvane about text"
        rightPadding: DesignTokens.sizeSpacingSmall
        size: DesignTokens.sizeFontSmall
        text: app.helpers.localeAboutText
        textFormat: Text.PlainText
        topPadding: DesignTokens.sizeSpacingXSmall
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
    }
}
