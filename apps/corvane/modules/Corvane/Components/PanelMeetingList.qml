import QtQuick
import QtQuick as QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The home view's upcoming and running meetings: the first three rows, and a
// toggle that unfolds the rest with an animated height; "No upcoming meetings"
// while nothing is listed.
PanelHomeViewSection {
    id: root

    property QtQuick.Flickable containingFlickable: null
    property bool denseLayout: false
    property int maxVisibleMeetingsCount: 3

    Item {
        id: content

        height: rowsColumn.height + toggleColumn.height + emptyState.height + 2 * internal.verticalMargin
        objectName: "PanelMeetingList content"
        width: root.width

        QtObject {
            id: internal

            // The height of the first rows while folded; each row counts with
            // its real height (a long name wraps to two lines).
            readonly property real foldedHeight: {
                // Rows come and go after the count changes: each one re-counts.
                void rowsRevision;
                let sum = 0;
                const shown = Math.min(rows.count, root.maxVisibleMeetingsCount);
                for (let i = 0; i < shown; ++i) {
                    const row = rows.itemAt(i);
                    sum += row ? row.height : 0;
                }
                return sum;
            }
            property int rowsRevision: 0
            readonly property real itemHeight: root.denseLayout ? DesignTokens.sizeHeightListItemSmall : DesignTokens.sizeHeightListItemMedium
            readonly property real verticalMargin: DesignTokens.sizeSpacingXSmall
        }
        MeetingProxyModel {
            id: proxy

            sourceModel: App.meetingManager ? App.meetingManager.meetingModel : null
        }
        Item {
            id: rowsColumn

            property bool animateHeight: false
            property bool expanded: false

            clip: true
            height: visible ? (expanded ? column.height : internal.foldedHeight) : 0
            objectName: "PanelMeetingList rows"
            visible: proxy.size > 0
            width: content.width
            y: internal.verticalMargin

            Behavior on height {
                enabled: rowsColumn.animateHeight

                NumberAnimation {
                    id: heightAnimation

                    onRunningChanged: {
                        if (running)
                            return;
                        toggle.showLessState = rowsColumn.expanded;
                        rowsColumn.animateHeight = false;
                    }
                }
            }

            Column {
                id: column

                width: parent.width

                Repeater {
                    id: rows

                    model: proxy

                    onItemAdded: internal.rowsRevision += 1
                    onItemRemoved: internal.rowsRevision += 1

                    Zentra.FlickableItemLoader {
                        id: rowLoader

                        // The loader's own index: its viewport check reads it.
                        required index
                        required property var meeting

                        enableViewportChecks: false
                        extendLoadMargin: 10 * internal.itemHeight
                        flickableParent: root.containingFlickable
                        height: Math.max(internal.itemHeight, implicitHeight)
                        show: rowsColumn.expanded || index < root.maxVisibleMeetingsCount || heightAnimation.running
                        width: column.width

                        sourceComponent: ListItemPlatformMeeting {
                            denseLayout: root.denseLayout
                            meeting: rowLoader.meeting
                            room: rowLoader.meeting ? rowLoader.meeting.room : null
                        }
                    }
                }
            }
        }
        Column {
            id: toggleColumn

            anchors.top: rowsColumn.bottom
            height: visible ? implicitHeight : 0
            objectName: "PanelMeetingList toggle column"
            visible: rowsColumn.visible && proxy.size > root.maxVisibleMeetingsCount
            width: content.width

            Item {
                height: DesignTokens.sizeSpacingXSmall
                width: 1
            }
            Divider {
                padding: root.denseLayout ? DesignTokens.sizeSpacingXxSmall : DesignTokens.sizeSpacingXSmall
                width: parent.width
            }
            Item {
                height: root.denseLayout ? DesignTokens.sizeSpacingXSmall : DesignTokens.sizeSpacingSmall
                width: 1
            }
            ListItem {
                id: toggle

                property bool showLessState: false

                Accessible.name: label.text
                background.anchors.leftMargin: root.denseLayout ? DesignTokens.sizeSpacingXxSmall : DesignTokens.sizeSpacingXSmall
                background.anchors.rightMargin: background.anchors.leftMargin
                contentLeftMargin: root.denseLayout ? DesignTokens.sizeSpacingXSmall : 0
                contentRightMargin: contentLeftMargin
                interactive: true
                leftPadding: root.denseLayout ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingMedium
                objectName: "PanelMeetingList toggle"
                preferredHeight: DesignTokens.sizeHeightListItemXxSmall
                width: parent.width

                content.children: Row {
                    anchors.centerIn: parent
                    spacing: DesignTokens.sizeSpacingXSmall

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        color: toggle.isHovered ? DesignTokens.colorIconSecondary : DesignTokens.colorIconHint
                        name: toggle.showLessState ? Icons.iconExpandLess : Icons.iconExpandMore
                        objectName: "PanelMeetingList toggle icon"
                        size: DesignTokens.sizeIconMedium
                    }
                    Text {
                        id: label

                        accessible: false
                        anchors.verticalCenter: parent.verticalCenter
                        color: toggle.isHovered ? DesignTokens.colorFontSecondary : DesignTokens.colorFontHint
                        objectName: "PanelMeetingList toggle label"
                        text: toggle.showLessState ? I18n.dTr("control", "tr_show_less") : I18n.dTr("control", "tr_show_more")
                    }
                }

                onClicked: {
                    rowsColumn.animateHeight = true;
                    rowsColumn.expanded = !rowsColumn.expanded;
                }
            }
        }
        Item {
            id: emptyState

            height: visible ? internal.itemHeight : 0
            objectName: "PanelMeetingList empty"
            visible: !rowsColumn.visible
            width: content.width
            y: internal.verticalMargin

            Item {
                id: emptyArea

                anchors.fill: parent
                anchors.margins: DesignTokens.sizeSpacingSmall

                Row {
                    id: emptyRow

                    readonly property bool fits: implicitWidth < emptyArea.width

                    anchors.centerIn: parent
                    objectName: "PanelMeetingList empty row"
                    opacity: fits ? 1 : 0
                    spacing: DesignTokens.sizeSpacingXSmall

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        color: DesignTokens.colorIconHint
                        name: Icons.iconCalendarTodayFilled
                        size: DesignTokens.sizeIconSmall
                    }
                    Text {
                        accessible: emptyRow.fits
                        anchors.verticalCenter: parent.verticalCenter
                        color: DesignTokens.colorFontSecondary
                        text: I18n.dTr("control", "tr_no_upcoming_meetings")
                    }
                }
                Text {
                    accessible: !emptyRow.fits
                    anchors.verticalCenter: parent.verticalCenter
                    color: DesignTokens.colorFontSecondary
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    objectName: "PanelMeetingList empty text"
                    text: I18n.dTr("control", "tr_no_upcoming_meetings")
                    visible: !emptyRow.fits
                    width: emptyArea.width
                }
            }
        }
    }
}
