import QtQuick
import Zentra
import ruzazu

// Keeps a participant's video downstream fetched while it is visible. Only
// where the core may cut unused downstreams off; otherwise the downstream is
// kept whatever the counts say.
Loader {
    id: root

    property UserMedia userMedia: null

    active: visible && userMedia !== null && App.streamManager.enableVideoDownstreams
            && App.featureManager.allowDownstreamCutOff

    sourceComponent: RefCounterScopedGuard {
        refCounter: root.userMedia ? root.userMedia.fetchDownstream : null
    }

    states: State {
        name: "mobileAppInactive"
        when: Platform.deviceMobile && Platform.mobileDeviceUtils.mobileAppInactive

        PropertyChanges {
            target: root
            active: false
        }
    }
}
