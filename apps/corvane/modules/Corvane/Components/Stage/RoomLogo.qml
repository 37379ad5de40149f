import QtQuick
import Corvane.Components
import Corvane.Style.Tokens
import ruzazu

// The logo at the header's left: the company's own where the company shows it
// in rooms, else the stock logo.
Item {
    id: root

    readonly property alias logo: logoItem

    implicitHeight: logoItem.implicitHeight
    implicitWidth: logoItem.implicitWidth

    Logo {
        id: logoItem

        anchors.verticalCenter: parent.verticalCenter
        canShowEnvBadge: true
        colorStockLogo: DesignTokens.colorIconPrimary
        // (The stock logo takes the height it is given: without one it has no size.)
        height: DesignTokens.sizeFontXLarge
        showCustomLogo: !!App.clientService && !!App.clientService.company && App.clientService.company.showCustomLogoInRoom === true

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationXxFast
            }
        }
    }
}
