import QtQuick
import Corvane.UIKit

// Lowers the participant count the face-video quality is chosen for while the
// self user speaks: after one second of talking the count drops to one (best
// quality of the class); two seconds after the talking stops it climbs back
// over 30 s, slowly at first. With VIP participants present the count passes
// through unchanged, since the speaker view then switches between them only.
Object {
    id: root

    property int input: 0
    // The times of the rule (tests shorten them).
    property int returnDelay: 2000
    property int returnDuration: 30000
    property int talkDelay: 1000
    readonly property int output: internal.passThrough ? input
                                                       : Math.max(1, Math.floor(input - input * internal.qualityPct))

    QtObject {
        id: internal

        property bool animate: false
        readonly property bool passThrough: !!app.vipUserProxyModel && app.vipUserProxyModel.size > 0
        property real qualityPct: 0
        readonly property bool talking: !!app.selfUser && app.selfUser.talking

        Behavior on qualityPct {
            enabled: internal.animate

            NumberAnimation {
                duration: root.returnDuration
                easing.type: Easing.InCubic
            }
        }
    }

    Timer {
        interval: root.talkDelay
        running: internal.talking

        onTriggered: {
            internal.animate = false;
            internal.qualityPct = 1;
        }
    }
    Timer {
        interval: root.returnDelay
        running: !internal.talking

        onTriggered: {
            internal.animate = true;
            internal.qualityPct = 0;
        }
    }
}
