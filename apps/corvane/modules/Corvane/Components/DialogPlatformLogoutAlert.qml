import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Asks before signing out. Confirming also forgets the last user name and
// offers the company choice again after the next sign-in.
DialogLoader {
    id: root

    sourceComponent: DialogAlert {
        id: alert

        description.text: I18n.dTr("app", "tr_dialog_logout_description")
        Button {
            parent: alert.dialogActions.primaryRow
            objectName: "DialogPlatformLogoutAlert cancel"
            text: I18n.dTr("control", "tr_cancel")

            onClicked: root.close()
        }
        ButtonDanger {
            parent: alert.dialogActions.primaryRow
            objectName: "DialogPlatformLogoutAlert logout"
            text: I18n.dTr("control", "tr_logout")

            onClicked: {
                root.close();
                App.clientService.requestLogout(true);
                app.autoShowCompanySwitchDialog = true;
            }
        }
        title.text: I18n.dTr("app", "tr_dialog_logout_title")
    }
}
