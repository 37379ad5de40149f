import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// The secondary menu's overflow: the panel buttons (and the leave button) that
// the header has no room for, three to a row above five of them. Every button
// closes the dialog once clicked.
DialogLoader {
    id: root

    property Item attachedTarget: null
    property bool includeChat: true
    property bool includeFileShare: true
    property bool includeLeaveRoom: true
    property bool includeParticipants: true
    property bool includeSettings: true
    property bool includeStructuredRoomList: true
    property bool includeToolbox: true
    property bool includeTranscription: true

    // The columns for a number of shown buttons, and the dialog's width for
    // them (the font scale does not apply).
    function columnsFor(count) {
        return count > 5 ? 3 : Math.max(0, count);
    }
    function widthFor(columns) {
        return columns * DesignTokens.sizeHeightButtonXxLarge + Math.max(0, columns - 1) * DesignTokens.sizeSpacingXSmall
                + 2 * DesignTokens.sizeSpacingSmall;
    }

    objectName: "DialogMenuStageSecondary"

    sourceComponent: Dialog {
        id: dialog

        readonly property int columns: root.columnsFor(flow.visibleCount)
        readonly property alias flow: flow

        behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
        behavior.attached.target: root.attachedTarget ? root.attachedTarget : dialog
        behavior.attached.verticalMargin: (root.attachedTarget ? root.attachedTarget.height : 0) + DesignTokens.sizeSpacingXSmall
        behavior.preferredStyleDesktop: ZentraControls.DialogBehavior.Attached
        colorOverlay: DesignTokens.colorBaseTransparent
        panel.autoSizeHeight: true
        panel.background.color: DesignTokens.colorBackgroundPanelSelectMenu
        preferredWidth: root.widthFor(columns)

        ZentraControls.KeyboardControl {
            activeFocusOnKeyboardNav: false
            focus: true
            height: flow.implicitHeight
            keyboardNavigationDirection: ZentraControls.KeyboardControl.Any
            keyboardNavigationTarget: flow
            keyboardWrapAroundDesired: true
            width: parent ? parent.width : 0

            Flow {
                id: flow

                readonly property int visibleCount: {
                    let count = 0;
                    for (let i = 0; i < children.length; ++i) {
                        if (children[i].visible)
                            ++count;
                    }
                    return count;
                }

                padding: DesignTokens.sizeSpacingSmall
                spacing: DesignTokens.sizeSpacingXSmall
                width: parent.width

                ButtonMenuSwitchCamera {
                    inDialog: true
                    show: !!app.screenBreakpointHelper && app.screenBreakpointHelper.widthBelowXXS === true

                    onClicked: root.close()
                }
                ButtonMenuParticipants {
                    displayNotificationChipLabel: false
                    inDialog: true
                    notificationChipColorCutoutBorder: DesignTokens.colorBackgroundPanelSelectMenu
                    show: root.includeParticipants

                    onClicked: root.close()
                }
                ButtonMenuRoomChat {
                    inDialog: true
                    show: root.includeChat

                    onClicked: root.close()
                }
                ButtonMenuTranscription {
                    inDialog: true
                    show: root.includeTranscription

                    onClicked: root.close()
                }
                ButtonMenuFileShare {
                    inDialog: true
                    show: root.includeFileShare

                    onClicked: root.close()
                }
                ButtonMenuToolbox {
                    inDialog: true
                    show: root.includeToolbox

                    onClicked: root.close()
                }
                ButtonMenuSettings {
                    inDialog: true
                    show: root.includeSettings

                    onClicked: root.close()
                }
                ButtonMenuStructuredRoomList {
                    inDialog: true
                    show: root.includeStructuredRoomList

                    onClicked: root.close()
                }
                ButtonMenuLeaveRoom {
                    inDialog: true
                    show: root.includeLeaveRoom

                    onClicked: root.close()
                }
            }
        }
    }
}
