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
                duration: 30000
                easing.type: Easing.InCubic
            }
        }
    }

    Timer {
        interval: 1000
        running: internal.talking

        onTriggered: {
            internal.animate = false;
            internal.qualityPct = 1;
        }
    }
    Timer {
        interval: 2000
        running: !internal.talking

        onTriggered: {
            internal.animate = true;
            internal.qualityPct = 0;
        }
    }
}
