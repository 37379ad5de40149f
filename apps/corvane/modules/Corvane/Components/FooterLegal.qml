import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The ownership notice and the legal links at the bottom of a full-window
// view. Shown from the large width breakpoint on; a notice that does not fit
// beside the links is left out, the links stay.
Item {
    id: root

    readonly property alias copyrightText: copyrightLink
    property bool showPreferred: true

    height: Math.max(copyrightLink.implicitHeight, links.implicitHeight)
    implicitHeight: height
    visible: showPreferred && !breakpoints.widthBelowLG

    ScreenBreakpointHelper {
        id: breakpoints

        visible: false
    }

    TextLink {
        id: copyrightLink

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        color: DesignTokens.colorFontSecondary
        size: DesignTokens.sizeFontSmall
        linkText: I18n.dTr("app", "tr_copyright").arg(Utils.escapeHtml(new Date().getFullYear())).arg(Utils.escapeHtml(App.appInfo.companyName))
        visible: implicitWidth <= root.width - links.implicitWidth - DesignTokens.sizeSpacingMedium

        onClicked: ExternalLink.marketingWebsite()
    }

    Row {
        id: links

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: DesignTokens.sizeSpacingSmall

        TextLink {
            color: DesignTokens.colorFontSecondary
            size: DesignTokens.sizeFontSmall
            linkText: I18n.dTr("app", "tr_terms_of_use")

            onClicked: ExternalLink.terms()
        }
        TextLink {
            color: DesignTokens.colorFontSecondary
            size: DesignTokens.sizeFontSmall
            linkText: I18n.dTr("app", "tr_licence_appendix")

            onClicked: ExternalLink.termsAppendix1()
        }
        TextLink {
            color: DesignTokens.colorFontSecondary
            size: DesignTokens.sizeFontSmall
            linkText: I18n.dTr("app", "tr_privacy_statement")

            onClicked: ExternalLink.privacyStatement()
        }
    }
}
