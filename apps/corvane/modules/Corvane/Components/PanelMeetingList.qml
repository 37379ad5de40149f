import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Stand-in: replaced by the real type later.
// The scheduled meetings as a plain column of meeting rows, each made only
// near the visible part of its list.
Column {
    id: root

    property var containingFlickable: null
    property bool denseLayout: false

    width: parent ? parent.width : 0

    Repeater {
        model: App.meetingManager ? App.meetingManager.meetingModel : null

        PlatformFlickableItemLoader {
            id: rowLoader

            required property int index
            required property var meeting

            flickableParent: root.containingFlickable
            height: DesignTokens.sizeHeightListItemLarge
            width: root.width

            sourceComponent: ListItemPlatformMeeting {
                denseLayout: root.denseLayout
                meeting: rowLoader.meeting
                room: meeting ? meeting.room : null
            }
        }
    }
}
