import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// "Diagnostic and analysis data": what is collected, the switch that allows
// it and the privacy statement.
ListItemAccordion {
    id: root

    icon.name: Icons.iconBarChart
    objectName: "ListItemShareAnalyticsData"
    text: I18n.dTr("setting", "tr_improvements_analytics")
    width: parent ? parent.width : 0

    Text {
        bottomPadding: DesignTokens.sizeSpacingXSmall
        color: DesignTokens.colorFontSecondary
        size: DesignTokens.sizeFontSmall
        leftPadding: DesignTokens.sizeSpacingSmall
        objectName: "ListItemShareAnalyticsData description"
        rightPadding: DesignTokens.sizeSpacingSmall
        text: I18n.dTr("setting", "tr_share_analytics_description")
        textFormat: Text.PlainText
        topPadding: DesignTokens.sizeSpacingXSmall
        width: parent ? parent.width : 0
        wrapMode: Text.Wrap
    }
    ListItemAccordionSwitch {
        checked: !!app.analytics && app.analytics.enabled === true
        objectName: "ListItemShareAnalyticsData switch"
        preferredHeight: DesignTokens.sizeHeightListItemXxSmall
        text: I18n.dTr("setting", "tr_share_analytics")
        width: parent ? parent.width : 0

        onClicked: app.settings.shareTechnicalAnalytics.value = !(app.settings.shareTechnicalAnalytics.value === true)
    }
    ListDivider {}
    ListItemExternalLinkPrivacy {}
}
