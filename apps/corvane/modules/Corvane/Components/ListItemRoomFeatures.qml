import QtQuick
import QtQuick.Controls as QQC
import Corvane.UIKit
import ruzazu

// The moderators' switches of the joined room's features, in four categories,
// followed by the room's management entries. A switch shows the value the
// room reports (unchecked without a joined room); a click only asks for the
// change.
Column {
    id: root

    property int listItemStyle: ComponentStyle.ListItem.Base
    readonly property var room: app.currentRoom

    objectName: "ListItemRoomFeatures"
    width: parent ? parent.width : 0

    component ListItemSingleLineRoomFeature: ListItemCheckBox {
        id: row

        property string tooltipText: ""

        QQC.ToolTip.text: tooltipText
        QQC.ToolTip.visible: isHovered && tooltipText !== ""
        Accessible.description: tooltipText
        acceptedButtons: Qt.LeftButton
        contentLeftMargin: 0
        contentRightMargin: 0
        denseLayout: true
        primaryText.wrapMode: Text.Wrap
        style: root.listItemStyle
        width: root.width
    }
    // A room feature: `feature` is the room's property.
    component RoomFeature: ListItemSingleLineRoomFeature {
        property string feature: ""

        checked: !!root.room && root.room[feature] === true

        onClicked: {
            if (root.room)
                root.room[feature] = !root.room[feature];
        }
    }

    ListCategory {
        text: I18n.dTr("roomfeature", "tr_category_access")
    }
    ListItemSingleLineRoomFeature {
        checked: !!root.room && App.clientService.waitingRoomEnabled
        objectName: "ListItemRoomFeatures waiting room"
        text: I18n.dTr("roomfeature", "tr_enable_waiting_room_feature")
        tooltipText: I18n.dTr("roomfeature", "tr_enable_waiting_room_feature_description")

        onClicked: App.clientService.waitingRoomEnabled = !App.clientService.waitingRoomEnabled
    }
    ListDivider {}
    ListCategory {
        text: I18n.dTr("roomfeature", "tr_category_moderation")
    }
    RoomFeature {
        feature: "raiseHands"
        objectName: "ListItemRoomFeatures raiseHands"
        text: I18n.dTr("roomfeature", "tr_enable_hand_raise_feature")
        tooltipText: I18n.dTr("roomfeature", "tr_enable_hand_raise_feature_description")
    }
    RoomFeature {
        feature: "hideRaisedHands"
        objectName: "ListItemRoomFeatures hideRaisedHands"
        text: I18n.dTr("roomfeature", "tr_only_show_hand_raise_to_moderators")
        tooltipText: I18n.dTr("roomfeature", "tr_only_show_hand_raise_to_moderators_description")
    }
    RoomFeature {
        feature: "allowCopyRoomInfo"
        objectName: "ListItemRoomFeatures allowCopyRoomInfo"
        text: I18n.dTr("roomfeature", "tr_enable_attendance_list_feature")
        tooltipText: I18n.dTr("roomfeature", "tr_enable_attendance_list_feature_description")
    }
    RoomFeature {
        feature: "disableJoinAndLeaveNotifications"
        objectName: "ListItemRoomFeatures disableJoinAndLeaveNotifications"
        text: I18n.dTr("roomfeature", "tr_disable_join_leave_notifications")
        tooltipText: I18n.dTr("roomfeature", "tr_disable_join_leave_notifications_description")
    }
    RoomFeature {
        feature: "disableMiniWindow"
        objectName: "ListItemRoomFeatures disableMiniWindow"
        text: I18n.dTr("roomfeature", "tr_disable_mini_window_feature")
        tooltipText: I18n.dTr("roomfeature", "tr_disable_mini_window_feature_description")
    }
    RoomFeature {
        feature: "hideCameraOffOption"
        objectName: "ListItemRoomFeatures hideCameraOffOption"
        text: I18n.dTr("roomfeature", "tr_disable_camera_off_feature")
        tooltipText: I18n.dTr("roomfeature", "tr_disable_camera_off_feature_description")
    }
    ListItemSingleLineRoomFeature {
        checked: !!root.room && !!App.fileShareManager && App.fileShareManager.enabled
        objectName: "ListItemRoomFeatures file sharing"
        text: I18n.dTr("roomfeature", "tr_enable_file_share_feature")
        tooltipText: I18n.dTr("roomfeature", "tr_enable_file_share_feature_description")
        visible: !!App.fileShareManager && App.fileShareManager.canChangeEnabled === true

        onClicked: App.fileShareManager.enabled = !App.fileShareManager.enabled
    }
    ListDivider {}
    ListCategory {
        text: I18n.dTr("roomfeature", "tr_category_appearance")
    }
    RoomFeature {
        feature: "sixteenByNineVideos"
        objectName: "ListItemRoomFeatures sixteenByNineVideos"
        text: I18n.dTr("roomfeature", "tr_enable_16_9_user_video")
        tooltipText: I18n.dTr("roomfeature", "tr_enable_16_9_user_video_description")
    }
    RoomFeature {
        feature: "sortVideoGridAlphabetically"
        objectName: "ListItemRoomFeatures sortVideoGridAlphabetically"
        text: I18n.dTr("roomfeature", "tr_participant_sort_alphabetical")
        tooltipText: I18n.dTr("roomfeature", "tr_participant_sort_alphabetical_description")
    }
    RoomFeature {
        feature: "centeredVideoGrid"
        objectName: "ListItemRoomFeatures centeredVideoGrid"
        text: I18n.dTr("roomfeature", "tr_center_gallery_videos")
        tooltipText: I18n.dTr("roomfeature", "tr_center_gallery_videos_description")
    }
    ListDivider {}
    ListCategory {
        text: I18n.dTr("roomfeature", "tr_category_recording")
    }
    RoomFeature {
        feature: "localRecording"
        objectName: "ListItemRoomFeatures localRecording"
        text: I18n.dTr("roomfeature", "tr_enable_local_recording")
        tooltipText: I18n.dTr("roomfeature", "tr_enable_local_recording_description")
    }
    RoomFeature {
        feature: "localLiveStreaming"
        objectName: "ListItemRoomFeatures localLiveStreaming"
        text: I18n.dTr("roomfeature", "tr_enable_local_live_streaming")
        tooltipText: I18n.dTr("roomfeature", "tr_enable_local_live_streaming_description")
    }
    ListDivider {
        objectName: "ListItemRoomFeatures management divider"
        visible: manageRoom.visible
    }
    ListItemsManageRoom {
        id: manageRoom
    }
}
