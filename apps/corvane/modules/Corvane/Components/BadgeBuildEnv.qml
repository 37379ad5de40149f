import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The pill under the logo naming the build's update channel; production
// builds have none.
Rectangle {
    id: root

    property bool _show: false
    readonly property string buildEnvFeaturesLabel: internal.label
    // The build's environment (the build facts' own unless a test sets one).
    property int buildEnv: App.appInfo ? App.appInfo.buildEnv : BuildEnv.Production

    border.color: typeof app !== "undefined" && app && app.color !== undefined ? app.color : DesignTokens.colorBackgroundBase
    border.width: 2
    height: label.implicitHeight + 2 * border.width
    radius: height / 2
    visible: _show && (!!app.settings && app.settings.showUpdateChannelBadge.value === true)
    width: label.implicitWidth + 2 * border.width

    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop {
            color: internal.muted ? DesignTokens.colorBaseNavy800 : DesignTokens.colorBaseBlue600
            position: 0
        }
        GradientStop {
            color: internal.muted ? DesignTokens.colorBaseNavy900 : DesignTokens.colorBaseBlue950
            position: 1
        }
    }

    states: [
        State {
            name: "shown"
            when: internal.label !== ""

            PropertyChanges {
                _show: true
                target: root
            }
        }
    ]

    QtObject {
        id: internal

        // The channel names are fixed texts, not translated.
        readonly property string label: {
            switch (root.buildEnv) {
            case BuildEnv.StagingStable:
                return "Stable";
            case BuildEnv.StagingBeta:
                return "Beta";
            case BuildEnv.StagingInternal:
                return "Internal";
            case BuildEnv.ProductionInsider:
                return "Insider";
            case BuildEnv.Dev:
                return "Dev";
            default:
                return "";
            }
        }
        readonly property bool muted: root.buildEnv !== BuildEnv.ProductionInsider
    }

    Text {
        id: label

        anchors.centerIn: parent
        bottomPadding: 1
        color: "white"
        font.italic: true
        leftPadding: 6
        renderType: Text.QtRendering
        rightPadding: 6
        size: 11
        supportsGlobalFontScaling: false
        text: internal.label
        topPadding: 1
        weight: DesignTokens.weightFontBold
    }
}
