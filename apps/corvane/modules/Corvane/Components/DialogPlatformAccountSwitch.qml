import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The company choice of users who belong to several companies: one row per
// company, ordered by name; choosing one switches to it and closes.
DialogLoader {
    id: root

    readonly property alias companyProxyModel: proxy

    sourceComponent: SelectMenu {
        id: menu

        readonly property bool dense: !!app.screenBreakpointHelper && app.screenBreakpointHelper.widthBelowSM

        behavior.preferredStyleDesktop: ZentraControls.DialogBehavior.PopupCentered
        behavior.preferredStylePhone: ZentraControls.DialogBehavior.PopupCentered
        behavior.preferredStyleTablet: ZentraControls.DialogBehavior.PopupCentered
        leftRightMargin: DesignTokens.sizeSpacingSmall
        panel.borderColor: DesignTokens.colorBorderPanelPopup
        panel.borderWidth: DesignTokens.sizeBorderPanelPopup
        popup.enter: TransitionPopupEnter {}
        popup.exit: TransitionPopupExit {}
        preferredWidth: DesignTokens.sizeWidthContextMenuXxLarge
        topBottomMargin: DesignTokens.sizeSpacingSmall

        extraItemsTop: Text {
            id: titleText

            horizontalAlignment: Text.AlignHCenter
            objectName: "DialogPlatformAccountSwitch title"
            padding: DesignTokens.sizeSpacingSmall
            text: I18n.dTr("app", "tr_select_company")
            weight: DesignTokens.weightFontMedium
            width: parent ? parent.width : 0
        }

        Repeater {
            model: proxy

            ListItemSelectMenuSingleLine {
                id: row

                required property var company

                Accessible.name: text + ", " + titleText.text
                checked: !!company && company.id === App.clientService.companyId
                leftPadding: menu.dense ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingMedium
                objectName: "DialogPlatformAccountSwitch row"
                preferredHeight: menu.dense ? DesignTokens.sizeHeightListItemSmall : DesignTokens.sizeHeightListItemMedium
                rightPadding: leftPadding
                text: !company ? "" : Utils.shownName(company.displayName !== "" ? company.displayName : company.id)

                onClicked: root.choose(company)

                secondary.children: ButtonAccent {
                    Accessible.ignored: true
                    activeFocusOnKeyboardNav: false
                    activeFocusOnTab: false
                    anchors.verticalCenter: parent.verticalCenter
                    implicitHeight: DesignTokens.sizeHeightButtonMedium
                    objectName: "DialogPlatformAccountSwitch select"
                    preferredWidth: DesignTokens.sizeWidthButtonMinWidthSmall
                    text: I18n.dTr("control", "tr_select")
                    visible: !menu.dense

                    onClicked: row.clicked(null)
                }
            }
        }
    }

    function choose(company) {
        // The current company stays; the choice only closes.
        if (company && company.id !== App.clientService.companyId)
            App.clientService.switchCompany(company.id);
        close();
    }

    CompanyProxyModel {
        id: proxy

        sourceModel: App.clientService ? App.clientService.companyModel : null
    }
}
