import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// A scheduled meeting: its name, when it runs and its room's occupancy (a
// calendar icon until it starts). The options button opens the meeting's
// context dialog.
ListItemPlatformRoom {
    id: root

    required property var meeting

    contentVerticalPadding: DesignTokens.sizeSpacingXSmall
    contextDialogIsOpen: !!app.dialogMeetingContext && app.dialogMeetingContext.isOpen === true
                         && app.dialogMeetingContext.targetItem === moreOptionsButton
    description: {
        const meeting = root.meeting;
        if (!meeting)
            return "";
        // (Styled text: the times and the date are escaped as any value is.)
        const start = Zentra.Utils.escapeHtml(Qt.formatTime(meeting.startTime, "hh:mm"));
        const end = Zentra.Utils.escapeHtml(Qt.formatTime(meeting.endTime, "hh:mm"));
        switch (meeting.state) {
        case MeetingState.Ended:
            return I18n.dTr("meeting", "tr_has_ended");
        case MeetingState.Ongoing:
            return I18n.dTr("meeting", "tr_has_started").arg(start).arg(end);
        case MeetingState.Scheduled:
            if (meeting.startsSoon) {
                if (meeting.startsIn <= 0)
                    return I18n.dTr("meeting", "tr_starts_soon").arg(start).arg(end);
                return I18n.dTr("meeting", "tr_starts_in_x_minutes", "", meeting.startsIn).arg(start).arg(end);
            }
            if (meeting.startsToday)
                return I18n.dTr("meeting", "tr_scheduled_for_today").arg(start).arg(end);
            break;
        }
        return I18n.dTr("meeting", "tr_scheduled_in_the_future")
            .arg(Zentra.Utils.escapeHtml(meeting.startTime.toLocaleDateString(Qt.locale(), Locale.ShortFormat))).arg(start).arg(end);
    }
    moreOptionsButton.enabled: !!app.dialogMeetingContext
    moreOptionsButton.text: I18n.dTr("control", "tr_meeting_options")
    multilineText: true
    secondaryText.textFormat: Text.StyledText
    showMoreOptionsButton: !!meeting
    text: meeting ? Zentra.Utils.shownName(meeting.name) : ""
    userIndicator.enabled: !internal.scheduled
    userIndicator.icon.color: DesignTokens.colorFontHint
    userIndicator.icon.name: Icons.iconCalendarTodayFilled
    userIndicator.icon.size: DesignTokens.sizeIconXSmall
    userIndicator.showIcon: internal.scheduled

    Connections {
        function onClicked() {
            const dialog = app.dialogMeetingContext;
            if (!dialog)
                return;
            if (root.contextDialogIsOpen)
                dialog.close();
            else
                dialog.open(root.meeting, root.moreOptionsButton);
        }

        target: root.moreOptionsButton
    }
    QtObject {
        id: internal

        readonly property bool scheduled: !!root.meeting && root.meeting.state === MeetingState.Scheduled
    }
}
