import QtQuick
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// On the home view, after a meeting link could not be made: a click asks
// again. The error is forgotten once the message is gone.
SnackbarMessageLoader {
    id: root

    property bool _hasMeetingManagerError: false

    load: App.appState.viewState === AppState.Home && App.meetingManager.canCreateMeeting && _hasMeetingManagerError
    objectName: "SnackbarMeetingCreateError"

    onActiveChanged: {
        if (!active)
            _hasMeetingManagerError = false;
    }

    Connections {
        function onCreateMeetingUrlReceived(url) {
            root._hasMeetingManagerError = !url || String(url) === "";
        }
        function onRequestCreateMeetingUrl() {
            root._hasMeetingManagerError = false;
        }

        target: App.meetingManager
    }

    snackbar: Snackbar {
        closeButton.visible: true
        description.text: I18n.dTr("infomessage", "tr_create_meeting_error_description")
        icon.source: Icons.iconError
        interactive: true
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_create_meeting_error_title")
        type: NotificationType.Error

        Component.onCompleted: {
            ++root.__activationCount;
            tracker.track();
        }
        closeButton.onClicked: root._hasMeetingManagerError = false
        onClicked: App.meetingManager.requestCreateMeetingUrl()

        AnalyticsTrackerSnackbar {
            id: tracker

            customViewName: "SnackbarMeetingCreateError"
            properties: ({ "CountMeetingCreateError": root.__activationCount })
            view: root
        }
    }
}
