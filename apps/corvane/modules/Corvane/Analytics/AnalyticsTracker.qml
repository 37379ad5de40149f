import QtQuick
import ruzazu

// Reports one view once each time it is shown: a page view
// "/<view name><Url>", or an app event where an event name is given. The view
// counts as shown while it exists, is visible and is enabled; hiding it (or
// reset()) lets the next showing count again.
QtObject {
    id: root

    // An app event of this name instead of a page view.
    property string customEventName: ""
    // The name reported instead of the view's type name.
    property string customViewName: ""
    property bool enabled: true
    // The event's properties (an empty map when unset).
    property var properties: undefined
    // Reports an app event named after the view.
    property bool trackAsEvent: false
    // Reports at completion when the view is shown then.
    property bool trackOnCompleted: true
    // Appended to the view name, its first letter in upper case.
    property string url: ""
    // The tracked view.
    property Item view: null

    property bool __completed: false
    property bool __tracked: false
    // The view exists, is visible and is enabled.
    readonly property bool viewShown: !!view && view.visible && view.enabled

    // The view's type name: its text form up to the first underscore.
    function __viewName() {
        if (customViewName !== "")
            return customViewName;
        let text = "";
        try {
            text = String(view);
        } catch (error) {
            // A view whose text form fails has no name.
        }
        const underscore = text.indexOf("_");
        return underscore >= 0 ? text.slice(0, underscore) : text;
    }

    function reset() {
        __tracked = false;
    }

    function retrack() {
        reset();
        track();
    }

    function track() {
        if (!enabled)
            return;
        if (!view && customViewName === "") {
            console.warn("[DiagnosticCollector] cannot track null view");
            return;
        }
        let refusal = "";
        if (__tracked)
            refusal = "view already tracked";
        else if (view && !view.enabled)
            refusal = "attempted to track disabled view";
        else if (view && !view.visible)
            refusal = "attempted to track invisible view";
        if (refusal !== "") {
            if (App.devMode === true)
                console.info("[DiagnosticCollector] " + refusal + ": " + view);
            return;
        }
        const analytics = typeof app !== "undefined" && app ? app.analytics : null;
        const name = __viewName();
        const suffix = url === "" ? "" : url.charAt(0).toUpperCase() + url.slice(1);
        const eventProperties = properties ? properties : {};
        const eventName = trackAsEvent ? name : customEventName;
        if (analytics) {
            if (eventName !== "")
                analytics.trackAppEvent(eventName, eventProperties);
            else
                analytics.trackPageView(name, eventProperties, suffix);
        }
        __tracked = true;
    }

    Component.onCompleted: {
        __completed = true;
        if (trackOnCompleted && viewShown)
            track();
    }
    onViewShownChanged: {
        if (!__completed)
            return;
        if (!viewShown)
            __tracked = false;
        else if (!__tracked)
            track();
    }
}
