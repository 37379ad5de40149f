import QtQuick
import Corvane.Assets.Icons
import Corvane.Components.Stage
import Corvane.Style.Tokens
import ruzazu

// The mini window's counters (room users, spectators, raised hands, waiting
// users) and the self user's share status: microphone, camera and media
// share. The share status hides during a break.
Row {
    id: root

    property bool displayShareStatus: true
    readonly property alias cameraStatus: cameraIndicator
    readonly property alias mediaShareStatus: mediaShareIndicator
    readonly property alias microphoneStatus: microphoneIndicator

    objectName: "MiniWindowStatusBar"
    spacing: DesignTokens.sizeSpacingXxSmall

    QtObject {
        id: internal

        readonly property bool coffeeBreak: !!App.clientService && App.clientService.coffeeBreak === true
        readonly property var features: app.uiFeatureAccessManager
    }
    NotificationChipRoomUsers {
        anchors.verticalCenter: parent.verticalCenter
        displayBorder: true
        displayPreferred: !!internal.features && internal.features.featureUserCountIndicationAvailable === true
        objectName: "MiniWindowStatusBar room users"
        onPanel: DesignTokens.darkTheme
        textItem.font.pixelSize: DesignTokens.sizeFontSmall
    }
    NotificationChipRoomSpectators {
        anchors.verticalCenter: parent.verticalCenter
        displayBorder: true
        displayPreferred: !!internal.features && internal.features.featureSpectatorIndicationAvailable === true
        objectName: "MiniWindowStatusBar spectators"
        onPanel: DesignTokens.darkTheme
        textItem.font.pixelSize: DesignTokens.sizeFontSmall
    }
    NotificationChipRaisedHands {
        anchors.verticalCenter: parent.verticalCenter
        displayBorder: true
        objectName: "MiniWindowStatusBar raised hands"
        onPanel: DesignTokens.darkTheme
        textItem.font.pixelSize: DesignTokens.sizeFontSmall
    }
    NotificationChipWaitingRoomUsers {
        anchors.verticalCenter: parent.verticalCenter
        displayBorder: true
        objectName: "MiniWindowStatusBar waiting users"
        onPanel: DesignTokens.darkTheme
        textItem.font.pixelSize: DesignTokens.sizeFontSmall
    }
    Row {
        id: shareStatus

        anchors.verticalCenter: parent.verticalCenter
        objectName: "MiniWindowStatusBar share status"
        spacing: root.spacing
        visible: root.displayShareStatus && !internal.coffeeBreak

        IndicatorShareStatus {
            id: microphoneIndicator

            objectName: "MiniWindowStatusBar microphone"
            show: false

            states: [
                State {
                    name: "disabled"
                    when: !app.audio || app.audio.inputIsDisabled === true

                    PropertyChanges {
                        microphoneIndicator.show: false
                    }
                },
                State {
                    name: "push_to_talk"
                    when: !!app.audio && app.audio.inputIsPTT === true && app.audio.inputEnabled === true

                    PropertyChanges {
                        microphoneIndicator.background.color: DesignTokens.colorFeedbackWarningBase
                        microphoneIndicator.icon.name: Icons.iconMicOff
                        microphoneIndicator.show: true
                    }
                },
                State {
                    name: "on"
                    when: !!app.audio && app.audio.inputEnabled === true

                    PropertyChanges {
                        microphoneIndicator.show: true
                    }
                }
            ]

            icon.name: Icons.iconMic

            IndicatorMicrophoneActivity {
                active: microphoneIndicator.visible
                radius: width / 2
                z: -1
            }
        }
        IndicatorShareStatus {
            id: cameraIndicator

            objectName: "MiniWindowStatusBar camera"
            show: false

            states: [
                State {
                    name: "unavailable"
                    when: !app.video || !app.video.faceCameraModeHandler
                          || app.video.faceCameraModeHandler.canTurnOnCamera !== true
                          || app.video.videoCapturingCorrectly !== true

                    PropertyChanges {
                        cameraIndicator.show: false
                    }
                },
                State {
                    name: "reduced"
                    when: !!App.bandwidthManager && App.bandwidthManager.bandwidthSavingMode === BandwidthManager.Reduced

                    PropertyChanges {
                        cameraIndicator.icon.name: Icons.iconVideocamVip
                        cameraIndicator.show: true
                    }
                },
                State {
                    name: "normal"
                    when: !!App.bandwidthManager && App.bandwidthManager.bandwidthSavingMode === BandwidthManager.Normal

                    PropertyChanges {
                        cameraIndicator.icon.name: Icons.iconVideocam
                        cameraIndicator.show: true
                    }
                }
            ]
        }
        IndicatorShareStatus {
            id: mediaShareIndicator

            icon.name: Icons.iconMediaShareSmall
            objectName: "MiniWindowStatusBar media share"
            show: !!app.video && app.video.mediaShareInputEnabled === true
        }
    }
}
