import QtQuick

// The page view of a full-window application view: "/<view type>AppState/".
AnalyticsTracker {
    url: "AppState/"
}
