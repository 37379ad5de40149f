import QtQuick

// An app event named after the snackbar's type, sent when the snackbar calls track().
AnalyticsTracker {
    trackAsEvent: true
    trackOnCompleted: false
}
