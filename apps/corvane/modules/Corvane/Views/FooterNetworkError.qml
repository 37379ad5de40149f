import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// The help footer of the network error and connecting views: the network
// support link, then whatever the view adds below it.
Column {
    id: root

    default property alias additionalContent: additionalColumn.data

    width: parent ? parent.width : implicitWidth

    SpacingMedium {}
    DividerFullBleed {
        width: parent.width
    }
    SpacingSmall {}
    Text {
        color: DesignTokens.colorFontSecondary
        horizontalAlignment: Text.AlignHCenter
        text: I18n.dTr("control", "tr_need_help")
        width: parent.width
        wrapMode: Text.Wrap
    }
    SpacingXxSmall {}
    TextLink {
        anchors.horizontalCenter: parent.horizontalCenter
        color: DesignTokens.colorFeedbackInfoDark2
        linkText: "<u>" + I18n.dTr("networkerror", "tr_network_support") + "</u>"
        objectName: "FooterNetworkError support link"
        weight: DesignTokens.weightFontMedium

        onClicked: ExternalLink.supportCenter(ExternalLink.supportSystemAndNetworkRequirements)
    }
    Column {
        id: additionalColumn

        visible: children.length > 0
        width: parent.width

        SpacingXSmall {}
    }
    SpacingSmall {}
}
