import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Asks before a moderator removes a participant from the room. The name is
// kept from the moment the participant is set, so that the texts stay when
// the participant goes; no participant closes the dialog.
DialogLoader {
    id: root

    property var userToBeRemoved: null

    onUserToBeRemovedChanged: {
        if (userToBeRemoved)
            internal.name = Utils.shownName(userToBeRemoved.name);
        else
            close();
    }

    QtObject {
        id: internal

        property string name: ""
    }

    sourceComponent: DialogAlert {
        id: alert

        description.text: Utils.leftToRightMarker + I18n.dTr("dialog", "tr_remove_user_description").arg(internal.name)
        description.textFormat: Text.PlainText
        objectName: "DialogRemoveUser alert"
        title.text: I18n.dTr("dialog", "tr_remove_user_title").arg(internal.name)
        title.textFormat: Text.PlainText

        Button {
            parent: alert.dialogActions.primaryRow
            objectName: "DialogRemoveUser cancel"
            text: I18n.dTr("control", "tr_cancel")

            onClicked: root.close()
        }
        ButtonDanger {
            parent: alert.dialogActions.primaryRow
            objectName: "DialogRemoveUser remove"
            text: I18n.dTr("control", "tr_remove")

            onClicked: {
                if (root.userToBeRemoved)
                    root.userToBeRemoved.joinAllowed = false;
                root.close();
            }
        }
    }
}
