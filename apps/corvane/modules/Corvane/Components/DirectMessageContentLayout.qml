import QtQuick

// The page of the direct-message dialogs, with the kind of message it is about.
BaseDialogContentLayout {
    enum MessageType {
        SendMsgToUser = 0,
        ReplyToUser = 1,
        SendMsgToCurrentRoom = 2,
        SendMsgToSubroom = 3
    }

    property int messageType: DirectMessageContentLayout.SendMsgToUser
}
