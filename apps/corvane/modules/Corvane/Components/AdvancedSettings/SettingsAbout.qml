import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The about page: the product, its version (a click copies the build facts),
// the legal notice, the copyright line and the legal links.
SettingsBase {
    id: root

    readonly property alias versionLine: versionLineItem

    Component.onCompleted: versionLineItem.forceActiveFocus()

    Text {
        parent: root.leftColumn
        size: DesignTokens.sizeFontXLarge
        text: I18n.dTr("app", "tr_name")
        weight: DesignTokens.weightFontBold

        Accessible.ignored: true
    }
    Item {
        id: versionLineItem

        readonly property string copyText: I18n.dTr("app", "tr_name") + " " + App.appInfo.version + " (env:"
                                           + App.appInfo.environment + ")" + " (" + ZentraUtils.getOSInfo() + ")"
        readonly property bool hovered: versionMouse.containsMouse || activeFocus

        activeFocusOnTab: true
        height: versionRow.implicitHeight
        objectName: "SettingsAbout version"
        parent: root.leftColumn
        width: versionRow.implicitWidth

        Accessible.name: versionText.text
        Accessible.role: Accessible.Button
        Accessible.onPressAction: ZentraUtils.copyToClipboard(copyText)
        Keys.onReturnPressed: ZentraUtils.copyToClipboard(copyText)

        Row {
            id: versionRow

            spacing: DesignTokens.sizeSpacingXxSmall

            Text {
                id: versionText

                color: versionLineItem.hovered ? DesignTokens.colorFontPrimary : DesignTokens.colorFontSecondary
                text: I18n.dTr("app", "tr_version").arg(App.appInfo.version)

                Accessible.ignored: true
            }
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: versionLineItem.hovered ? DesignTokens.colorIconPrimary : DesignTokens.colorIconSecondary
                name: Icons.iconFileCopy
                size: DesignTokens.sizeIconXSmall
            }
        }
        MouseArea {
            id: versionMouse

            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            hoverEnabled: true

            onClicked: ZentraUtils.copyToClipboard(versionLineItem.copyText)
        }
    }
    Text {
        color: DesignTokens.colorFontSecondary
        parent: root.leftColumn
        text: app.helpers ? app.helpers.localeAboutText : ""
        width: root.leftColumn.width
        wrapMode: Text.Wrap
    }
    // The copyright line of the legal footer.
    Text {
        color: DesignTokens.colorFontSecondary
        objectName: "SettingsAbout copyright"
        parent: root.leftColumn
        text: I18n.dTr("app", "tr_copyright").arg(new Date().getFullYear()).arg(App.appInfo.companyName)
        textFormat: Text.PlainText
        width: root.leftColumn.width
        wrapMode: Text.Wrap
    }
    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: DesignTokens.sizeSpacingXSmall
        parent: root.secondaryRow
        spacing: DesignTokens.sizeSpacingXSmall
        width: root.width

        Row {
            spacing: DesignTokens.sizeSpacingXxSmall

            TextLink {
                text: I18n.dTr("app", "tr_terms_appendix2")

                onClicked: ExternalLink.termsAppendix2()
            }
            Text {
                text: " · "

                Accessible.ignored: true
            }
            TextLink {
                text: I18n.dTr("setting", "tr_privacy")

                onClicked: ExternalLink.privacyStatement()
            }
            Text {
                text: " · "

                Accessible.ignored: true
            }
            TextLink {
                text: I18n.dTr("setting", "tr_terms_of_use")

                onClicked: ExternalLink.terms()
            }
        }
        Divider {
            width: parent.width
        }
    }
}
