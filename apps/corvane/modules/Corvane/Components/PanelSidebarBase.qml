import QtQuick
import Zentra
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The base of every sidebar panel. Its content is built asynchronously while
// `load` is set, shown once whole, and destroyed when `load` is cleared; the
// panel shows while both `load` and `show` are set, so hiding it through
// `show` keeps the content.
// A load that takes longer than 400 ms shows a busy indicator, a content that
// cannot be created shows the error icon. Becoming visible takes the focus
// (unless a dialog lies over the panel) and sends one usage event named
// after the concrete panel.
Panel {
    id: root

    property alias content: contentLoader.sourceComponent
    // The loaded content, null until it is ready.
    readonly property alias contentItem: contentLoader.item
    readonly property alias contentLoader: contentLoader
    property bool load: true
    property bool show: true
    readonly property bool wasLoaded: internal.wasLoaded

    allowTabShielding: true
    borderColor: enableDropShadow ? DesignTokens.colorBorderPanelSidebarFloating : DesignTokens.colorBorderPanelBase
    borderWidth: enableDropShadow ? DesignTokens.sizeBorderPanelSidebarFloating : DesignTokens.sizeBorderPanelBase
    elevation: 3
    enableDropShadow: false
    visible: load && show

    Component.onCompleted: {
        if (load)
            internal.wasLoaded = true;
    }
    onLoadChanged: {
        if (load)
            internal.wasLoaded = true;
    }
    onVisibleChanged: {
        if (visible)
            Utils.forceActiveFocusWithLastReason(root);
    }

    contentFixed: [
        Loader {
            id: contentLoader

            active: root.load
            anchors.fill: parent
            asynchronous: true
            // The content is made over several slices of the event loop, its
            // items placed before any of their bindings have run (a heading
            // with its role and not yet its name): until it is whole it stays
            // hidden, so that neither a pointer nor a screen reader meets it.
            visible: status === Loader.Ready
        },
        Item {
            id: statusLayer

            anchors.fill: parent
            enabled: false
            visible: false

            states: [
                State {
                    name: "error"
                    when: contentLoader.status === Loader.Error

                    PropertyChanges {
                        target: statusLayer
                        enabled: true
                        visible: true
                    }
                    PropertyChanges {
                        target: errorIcon
                        visible: true
                    }
                },
                State {
                    name: "loading"
                    when: contentLoader.active && contentLoader.status !== Loader.Ready

                    PropertyChanges {
                        target: statusLayer
                        enabled: loadingDelay.expired
                        visible: loadingDelay.expired
                    }
                    PropertyChanges {
                        target: busyIndicator
                        visible: loadingDelay.expired
                    }
                }
            ]

            // Runs from the start of each load; fast loads end before it.
            Timer {
                id: loadingDelay

                property bool expired: false

                interval: 400
                running: statusLayer.state === "loading"

                onRunningChanged: {
                    if (running)
                        expired = false;
                }
                onTriggered: expired = true
            }
            Icon {
                id: errorIcon

                anchors.centerIn: parent
                color: DesignTokens.colorIconSecondary
                objectName: "PanelSidebarBase error icon"
                size: DesignTokens.sizeIconLarge
                source: Icons.iconError
                visible: false
            }
            BusyIndicator {
                id: busyIndicator

                Accessible.name: I18n.dTr("accessible", "tr_loading_content")
                anchors.centerIn: parent
                objectName: "PanelSidebarBase busy indicator"
                visible: false
            }
        }
    ]

    AnalyticsTracker {
        enabled: typeof app !== "undefined" && !!app && !!app.analytics
                 && app.analytics.enableSidebarActivationEvents === true
        trackAsEvent: true
        view: root
    }
    QtObject {
        id: internal

        property bool wasLoaded: false
    }
}
