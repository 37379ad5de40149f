import QtQuick
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// Records what the interface reports and sends nothing.
Object {
    id: root

    // One entry per call: { method, name, properties }.
    property var recordedCalls: []

    function record(method, name, properties) {
        recordedCalls = recordedCalls.concat([{ method: method, name: name, properties: properties }]);
    }

    function trackAppEvent(name, properties) {
        record("trackAppEvent", name, properties);
    }

    function trackAppExitUpdate() {
        record("trackAppExitUpdate", "AppExitUpdate", undefined);
    }

    function trackAppExitUser() {
        record("trackAppExitUser", "AppExitUser", undefined);
    }

    function trackAppLaunch() {
        record("trackAppLaunch", "AppLaunch", undefined);
    }

    function trackUsageEvent(name, properties) {
        record("trackUsageEvent", name, properties);
    }
}
