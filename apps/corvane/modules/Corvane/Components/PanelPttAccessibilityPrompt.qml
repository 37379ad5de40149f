import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The notice below the push-to-talk switch while push-to-talk is on but its key
// cannot be heard while another application has the focus: either the system
// has not trusted the process to receive keyboard input (with a button that
// asks for the permission and one to the support article), or the desktop
// session gives no global key listening at all (a Wayland session), which no
// button can change.
Panel {
    id: root

    readonly property bool _sessionUnavailable: !_untrusted && !!app.audio
                                                && app.audio.pttListenerStatus === GlobalKeyListener.Failed
    readonly property bool _untrusted: !!app.macOSProcessTrustChecker && app.macOSProcessTrustChecker.isUntrusted === true

    borderColor: DesignTokens.colorBackgroundDividerBase
    borderWidth: 1
    implicitHeight: content.implicitHeight
    visible: app.settings.pushToTalk.value && (_untrusted || _sessionUnavailable)

    Column {
        id: content

        width: parent.width

        Text {
            bottomPadding: root._sessionUnavailable ? DesignTokens.sizeSpacingSmall : 0
            leftPadding: DesignTokens.sizeSpacingSmall
            objectName: "PanelPttAccessibilityPrompt message"
            rightPadding: DesignTokens.sizeSpacingSmall
            text: root._sessionUnavailable ? I18n.dTr("setting", "tr_ptt_unavailable_session")
                                           : I18n.dTr("setting", "tr_accessibility_warning_message")
            topPadding: DesignTokens.sizeSpacingSmall
            width: parent.width
            wrapMode: Text.Wrap
        }
        Item {
            implicitHeight: footer.implicitHeight + 2 * DesignTokens.sizeSpacingSmall
            visible: !root._sessionUnavailable
            width: parent.width

            Column {
                id: footer

                anchors.left: parent.left
                anchors.margins: DesignTokens.sizeSpacingSmall
                anchors.right: parent.right
                anchors.top: parent.top
                spacing: DesignTokens.sizeSpacingXSmall

                ButtonAccent {
                    implicitHeight: DesignTokens.sizeHeightButtonXxLarge
                    objectName: "PanelPttAccessibilityPrompt authorize"
                    text: I18n.dTr("control", "tr_authorize")
                    width: parent.width

                    onClicked: App.systemUtilities.openSystemAccessibilityList()
                }
                Button {
                    flat: true
                    implicitHeight: DesignTokens.sizeHeightButtonXxLarge
                    objectName: "PanelPttAccessibilityPrompt learn more"
                    text: I18n.dTr("help", "tr_learn_more")
                    width: parent.width

                    onClicked: ExternalLink.supportCenter(ExternalLink.supportAuthorizeCameraMicrophoneAndAccessibilityFeatureOnMacos)
                }
            }
        }
    }
}
