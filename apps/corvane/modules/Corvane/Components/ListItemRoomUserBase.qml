import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// One participant of the joined room: name and city, the state and
// permission indicators, and while the pointer is over the row (or its user
// context dialog is open) the row's controls with the button that opens that
// dialog. Derived rows fill the slots extraIndicators, shortcutControls and
// secondaryControls. A row whose dialog may not be shown is not interactive.
ListItemSingleLine {
    id: root

    property bool alwaysShowSecondaryControls: false
    readonly property bool audioAllowed: !!user && user.audioAllowed
    property bool boldNameLabel: !!user && (showMenu || isTalking)
    readonly property bool canScreenshare: !!user && user.canScreenshare
    readonly property bool chatAllowed: !!user && user.chatAllowed
    readonly property string city: {
        if (!user)
            return "";
        return isInterpreter ? I18n.dTr("control", "tr_interpreter") : Utils.shownName(user.city);
    }
    property string contextDialogCategory: "userlist"
    readonly property alias contextDialogHelper: helper
    property real defaultControlHeight: DesignTokens.sizeHeightButtonMedium
    readonly property bool displayRaisedHandIndicator: !!app.helpers && app.helpers.localUserIsAllowedToDisplayRaisedHands()
                                                       && userRaisedHand
    readonly property alias extraIndicators: extraIndicatorRow
    readonly property alias indicators: indicatorRow
    readonly property string initials: user ? user.initials : ""
    readonly property bool isConnected: userState === UserState.Connected
    readonly property bool isInSameSubroom: !!app.selfUser && !!user && app.selfUser.subroomId === user.subroomId
    readonly property bool isInterpreter: !!user && user.interpreter
    readonly property bool isSelfUser: !!user && user.self
    readonly property bool isTalking: !!user && user.talking
    readonly property bool isVip: !!user && user.vip
    readonly property bool localContextDialogIsOpen: helper.localContextDialogIsOpen
    readonly property bool localUserCanPromote: !!app.selfUser && app.selfUser.canPromote
    readonly property bool locallyMuted: !!user && user.locallyMuted
    readonly property string name: user ? user.name : ""
    readonly property alias rowControlsItem: controlRow
    readonly property alias secondaryControls: secondaryControlRow
    readonly property alias shortcutControls: shortcutControlRow
    readonly property bool showMenu: (Platform.primaryInputDeviceMouse && isHovered)
                                     || (localContextDialogIsOpen && Platform.deviceDesktop)
                                     || alwaysShowSecondaryControls
    readonly property string subroomId: user ? user.subroomId : ""
    property User user: null
    readonly property int userBandwidthMode: user ? user.bandwidthMode : UserBandwidthMode.Unknown
    readonly property string userId: user ? user.id : ""
    readonly property bool userRaisedHand: !!app.helpers && app.helpers.userRaisedHand(user)
    readonly property int userState: user ? user.state : UserState.Unknown
    readonly property bool videoAllowed: !!user && user.videoAllowed

    // The state icon of a user who is not connected; the first matching line
    // wins, and a state this build does not know reads as gone.
    function stateIcon(state) {
        switch (state) {
        case UserState.TimedOut:
        case UserState.UserError:
        case UserState.SystemError:
            return Icons.iconWarning;
        case UserState.Updating:
            return Icons.iconCached;
        case UserState.OnBreak:
            return Icons.iconFreeBreakfast;
        default:
            return Icons.iconExitRoom;
        }
    }
    function toggleUserContextDialog() {
        helper.toggleUserContextDialog();
    }

    acceptedButtons: interactive ? Qt.LeftButton | Qt.RightButton : Qt.NoButton
    boldLabel: boldNameLabel
    description: city
    highlight: isHovered || localContextDialogIsOpen
    interactive: helper.canShowContextDialog
    secondaryText.color: DesignTokens.colorFontSecondary
    text: Utils.shownName(name)

    onUserChanged: helper.userChanged()

    secondary.children: Row {
        height: parent ? parent.height : 0
        spacing: DesignTokens.sizeSpacingXxSmall

        Row {
            id: extraIndicatorRow

            anchors.verticalCenter: parent.verticalCenter
            spacing: DesignTokens.sizeSpacingXxSmall
        }
        Row {
            id: indicatorRow

            anchors.verticalCenter: parent.verticalCenter
            objectName: "ListItemRoomUserBase indicators"
            spacing: DesignTokens.sizeSpacingXxSmall
            visible: !root.showMenu

            Icon {
                color: DesignTokens.colorIconFeedbackDanger
                name: Icons.iconVolumeOff
                objectName: "ListItemRoomUserBase volume off"
                size: DesignTokens.sizeIconSmall
                visible: (root.locallyMuted && !root.isInterpreter)
                         || (root.isInterpreter && !root.isSelfUser && !!App.interpreterManager
                             && App.interpreterManager.activeInterpreter !== root.userId)
            }
            Icon {
                color: DesignTokens.colorIconFeedbackDanger
                name: Icons.iconMicOff
                objectName: "ListItemRoomUserBase microphone off"
                size: DesignTokens.sizeIconSmall
                visible: !!root.user && !root.audioAllowed
            }
            Icon {
                color: DesignTokens.colorIconFeedbackDanger
                name: Icons.iconVideocamOff
                objectName: "ListItemRoomUserBase camera off"
                size: DesignTokens.sizeIconSmall
                visible: !!root.user && !root.videoAllowed
            }
            Icon {
                color: DesignTokens.colorIconSecondary
                name: Icons.iconMediaShare
                objectName: "ListItemRoomUserBase sharing"
                size: DesignTokens.sizeIconSmall
                visible: !!root.user && root.user.screensharing
            }
            Icon {
                color: DesignTokens.colorIconFeedbackDanger
                name: Style.featureIcons.recordingRemote
                objectName: "ListItemRoomUserBase recording"
                size: DesignTokens.sizeIconSmall
                visible: !!root.user && root.user.localRecordingState === UserStageCaptureState.Active
            }
            Icon {
                color: DesignTokens.colorIconFeedbackDanger
                name: Style.featureIcons.streaming
                objectName: "ListItemRoomUserBase streaming"
                size: DesignTokens.sizeIconSmall
                visible: !!root.user && root.user.liveStreamingState === UserStageCaptureState.Active
            }
            Icon {
                color: DesignTokens.colorIconSecondary
                name: Icons.iconVideocamOff
                objectName: "ListItemRoomUserBase minimum bandwidth"
                size: DesignTokens.sizeIconSmall
                visible: root.videoAllowed && root.isConnected && root.userBandwidthMode === UserBandwidthMode.Minimum
            }
            Icon {
                color: DesignTokens.colorIconSecondary
                name: Icons.iconGrade
                objectName: "ListItemRoomUserBase vip"
                size: DesignTokens.sizeIconSmall
                visible: root.isVip
            }
            Icon {
                color: DesignTokens.colorIconSecondary
                name: root.stateIcon(root.userState)
                objectName: "ListItemRoomUserBase state"
                size: DesignTokens.sizeIconSmall
                visible: !!root.user && !root.isConnected
            }
            Icon {
                color: DesignTokens.colorIconSecondary
                name: Icons.iconPhone
                objectName: "ListItemRoomUserBase dial-in"
                size: DesignTokens.sizeIconSmall
                visible: !!root.user && root.user.userSource === UserSource.DialIn
            }
            EmojiIcon {
                emojiIcon: EmojiIcons.raiseHand
                objectName: "ListItemRoomUserBase raised hand"
                size: DesignTokens.sizeIconSmall
                visible: root.displayRaisedHandIndicator
            }
        }
        Row {
            id: controlRow

            anchors.verticalCenter: parent.verticalCenter
            objectName: "ListItemRoomUserBase controls"
            spacing: DesignTokens.sizeSpacingXxSmall
            visible: root.showMenu

            Row {
                id: shortcutControlRow

                anchors.verticalCenter: parent.verticalCenter
                spacing: DesignTokens.sizeSpacingXxSmall
            }
            ButtonUserListPermission {
                id: contextButton

                anchors.verticalCenter: parent.verticalCenter
                checkable: false
                enabled: visible
                icon.name: Icons.iconMoreVert
                objectName: "ListItemRoomUserBase context button"
                size: root.defaultControlHeight
                text: I18n.dTr("dialog", "tr_user_context_dialog")
                visible: helper.canShowContextDialog

                onClicked: root.toggleUserContextDialog()
            }
            Row {
                id: secondaryControlRow

                anchors.verticalCenter: parent.verticalCenter
                spacing: DesignTokens.sizeSpacingXxSmall
            }
        }
    }

    IndicatorJitterBufferDepth {
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingXSmall
        anchors.verticalCenter: parent.verticalCenter
        user: root.user
    }

    // Opens, closes and keeps in place the user context dialog of the row
    // (app.dialogUserContext, which may be absent).
    QtObject {
        id: helper

        readonly property bool canShowContextDialog: !!app.helpers && !!root.user
                                                     && app.helpers.canShowUserContextDialog(root.user)
        readonly property string category: root.contextDialogCategory
        readonly property bool localContextDialogIsOpen: !!app.dialogUserContext && app.dialogUserContext.isOpen === true
                                                         && !!root.user && app.dialogUserContext.user === root.user
                                                         && app.dialogUserContext.category === category
        // Whether the dialog was last seen open at this row.
        property bool open: false
        // The user the last upkeep saw.
        property User shownUser: null
        readonly property Item target: root.background

        function openContextDialogFromMouseEvent(mouse) {
            const dialog = app.dialogUserContext;
            if (!mouse || !dialog || !canShowContextDialog)
                return;
            if (Platform.primaryInputDeviceMouse && mouse.button !== Qt.RightButton)
                return;
            if (Platform.primaryInputDeviceTouch) {
                toggleUserContextDialog();
                return;
            }
            dialog.openAtPoint(root.user, root, Qt.point(mouse.x, mouse.y), category);
        }
        function toggleUserContextDialog() {
            const dialog = app.dialogUserContext;
            if (!dialog)
                return;
            if (localContextDialogIsOpen)
                dialog.close();
            else if (!canShowContextDialog)
                return;
            else if (target)
                dialog.openAtItem(root.user, target, category);
            else if (Platform.deviceMobile)
                dialog.openAtItem(root.user, null, category);
        }
        function userChanged() {
            // (localContextDialogIsOpen already names the new user here: ask the dialog.)
            const dialog = app.dialogUserContext;
            if (dialog && dialog.isOpen && dialog.category === category && shownUser && dialog.user === shownUser)
                dialog.updateTargetItem(root);
            shownUser = root.user;
        }

        Component.onCompleted: shownUser = root.user
        onLocalContextDialogIsOpenChanged: {
            const wasOpen = open;
            open = localContextDialogIsOpen;
            const dialog = app.dialogUserContext;
            if (open || !wasOpen || !dialog)
                return;
            if (!!root.user && dialog.user === root.user) {
                Utils.forceActiveFocusWithLastReason(root);
            } else if (!root.user && dialog.isOpen && dialog.category === category && !dialog.user) {
                // The user went while the dialog was open: it names nobody now.
                // (Later: closing changes what this handler follows.)
                Qt.callLater(() => {
                    if (dialog.isOpen && !dialog.user)
                        dialog.close();
                });
            }
        }
    }
    // A dialog open at the row closes with the row (the user left the list).
    Component.onDestruction: {
        if (helper.open && !!app.dialogUserContext && app.dialogUserContext.isOpen)
            app.dialogUserContext.close();
    }
}
