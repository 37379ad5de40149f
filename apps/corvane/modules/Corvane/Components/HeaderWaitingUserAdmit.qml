import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The bar above the waiting-room admission list: "Admit selected".
Column {
    id: root

    property bool denseLayout: false
    property bool isAdmitPossible: false
    property bool showBottomDivider: false

    readonly property alias admitButton: admitButtonItem

    signal buttonAdmitClicked

    width: parent ? parent.width : 0

    ListItemSingleLine {
        // (A bare frame for the button: screen readers read the button.)
        Accessible.ignored: true
        contentLeftMargin: 0
        interactive: false
        keyboardInteractionEnabled: false
        preferredHeight: root.denseLayout ? DesignTokens.sizeHeightListItemXxSmall : DesignTokens.sizeHeightListItemXSmall
        width: parent.width

        secondary.children: Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: DesignTokens.sizeSpacingXxSmall

            ButtonAccent {
                id: admitButtonItem

                anchors.verticalCenter: parent.verticalCenter
                boldLabel: enabled
                enabled: root.isAdmitPossible
                implicitHeight: root.denseLayout ? DesignTokens.sizeHeightButtonMedium : DesignTokens.sizeHeightButtonLarge
                objectName: "HeaderWaitingUserAdmit admit"
                preferredWidth: DesignTokens.sizeWidthButtonMinWidthMedium
                text: I18n.dTr("control", "tr_admit_selected")

                onClicked: root.buttonAdmitClicked()
            }
        }
    }
    ListDivider {
        addSpacing: !root.denseLayout
        visible: root.showBottomDivider
    }
}
