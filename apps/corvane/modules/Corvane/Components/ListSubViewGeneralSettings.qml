import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// "General": personalisation, the application's features and graphics, the
// update channel, privacy and data, and help.
ListSubView {
    id: root

    signal goToBenchmark
    signal goToGeneralFeatureSettings

    objectName: "ListSubViewGeneralSettings"
    title: I18n.dTr("setting", "tr_general_settings")

    ListItemColumn {
        bottomPadding: DesignTokens.sizeSpacingXSmall
        objectName: "ListSubViewGeneralSettings rows"
        topPadding: DesignTokens.sizeSpacingXSmall

        ListCategory {
            text: I18n.dTr("setting", "tr_category_personalization")
        }
        ListItemAppearanceSettings {}
        ListItemLanguageSelection {}
        ListItemNotificationSounds {}
        ListDivider {}
        ListCategory {
            text: I18n.dTr("setting", "tr_category_application")
        }
        ListItemEnterSubView {
            icon.name: Icons.iconChecklist
            objectName: "ListSubViewGeneralSettings feature settings"
            text: I18n.dTr("setting", "tr_feature_settings")
            width: parent ? parent.width : 0

            onClicked: root.goToGeneralFeatureSettings()
        }
        ListItemGraphicsSettings {}
        ListItemUpdateChannel {}
        ListDivider {}
        ListCategory {
            text: I18n.dTr("setting", "tr_category_privacy")
        }
        ListItemShareAnalyticsData {}
        ListItemUserSurveys {}
        ListDivider {}
        ListCategory {
            text: I18n.dTr("setting", "tr_category_help")
        }
        ListItemAboutCorvane {
            onGoToBenchmark: root.goToBenchmark()
        }
        ListItemVisitSupportCenter {}
        ListItemTechnicalSupport {
            leftPadding: DesignTokens.sizeSpacingXSmall
            rightPadding: DesignTokens.sizeSpacingXSmall
        }
    }
}
