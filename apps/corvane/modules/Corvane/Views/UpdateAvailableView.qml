import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// A newer version is there: install it, skip it, or read what is new. A user
// who asks to install before the download has finished sees the button fill
// up, and the installation starts by itself once the download is complete.
PanelAppStateView {
    id: root

    readonly property bool downloadComplete: App.updateStatus === Updater.UpdateReady
    // The last reported download progress, 0 … 1.
    property real downloadProgress: 0
    // The user asked to install before the download was complete.
    property bool installWhenReady: false
    readonly property alias installButton: installButtonItem
    readonly property real progressShown: downloadComplete ? 1 : downloadProgress
    property bool viewCompleted: false

    function installNow() {
        if (app.analytics)
            app.analytics.trackAppExitUpdate();
        App.startUpdateProcess();
    }

    objectName: "UpdateAvailableView"
    preferredWidth: 400

    Component.onCompleted: viewCompleted = true

    Connections {
        // Outside 0 … 100 the progress keeps to its ends.
        function onUpdateDownloadProgress(percent) {
            const value = Number(percent);
            root.downloadProgress = Number.isFinite(value) ? Math.min(Math.max(value, 0), 100) / 100 : 0;
        }
        function onUpdateStatusChanged() {
            if (root.installWhenReady && App.updateStatus === Updater.UpdateReady)
                root.installNow();
        }

        target: App
    }

    background: Zentra.SVG {
        anchors.centerIn: parent
        color: DesignTokens.colorIconHint
        colorize: true
        height: 530
        objectName: "UpdateAvailableView decoration"
        opacity: root.viewCompleted ? (DesignTokens.isDarkTheme ? 0.08 : 0.1) : 0
        scale: root.viewCompleted ? 1 : 0.95
        source: "qrc:/qt/qml/Corvane/Assets/Decoration/dc_update_available.svg"
        width: 530

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationSlow
            }
        }
        Behavior on scale {
            NumberAnimation {
                duration: DesignTokens.timeDurationSlow
            }
        }
    }

    Column {
        id: column

        anchors.left: parent ? parent.left : undefined
        anchors.leftMargin: DesignTokens.sizeSpacingSmall
        anchors.right: parent ? parent.right : undefined
        anchors.rightMargin: DesignTokens.sizeSpacingSmall

        Behavior on height {
            NumberAnimation {
                duration: DesignTokens.timeDurationFast
            }
        }

        SpacingLarge {}
        TextH3 {
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            objectName: "UpdateAvailableView title"
            text: root.installWhenReady ? I18n.dTr("entry", "tr_downloading_new_version")
                                        : I18n.dTr("entry", "tr_new_version_available")
            width: parent.width
            wrapMode: Text.Wrap

            Component.onCompleted: forceActiveFocus()
        }
        SpacingMedium {}
        ButtonAccent {
            id: installButtonItem

            anchors.horizontalCenter: parent.horizontalCenter
            busy: root.installWhenReady
            implicitHeight: DesignTokens.sizeHeightButtonXxLarge
            leftPadding: DesignTokens.sizeSpacingMedium
            maximumWidth: column.width
            objectName: "UpdateAvailableView install button"
            preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxxLarge
            rightPadding: DesignTokens.sizeSpacingMedium
            text: I18n.dTr("control", "tr_install_update")

            onClicked: {
                if (root.downloadComplete)
                    root.installNow();
                else
                    root.installWhenReady = true;
            }

            ButtonProgressBar {
                animationDuration: 500
                objectName: "UpdateAvailableView progress"
                parent: installButtonItem.backgroundRectangle
                parentButton: installButtonItem
                progress: root.progressShown
                scale: root.downloadComplete ? 1.05 : 1
                visible: root.installWhenReady || root.downloadComplete

                Behavior on scale {
                    SpringAnimation {
                        damping: 0.3
                        mass: 3
                        spring: 5
                    }
                }
            }
        }
        SpacingXSmall {}
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            implicitHeight: installButtonItem.implicitHeight
            leftPadding: DesignTokens.sizeSpacingMedium
            maximumWidth: column.width
            objectName: "UpdateAvailableView skip button"
            preferredWidth: installButtonItem.preferredWidth
            rightPadding: DesignTokens.sizeSpacingMedium
            text: I18n.dTr("control", "tr_skip_update")

            onClicked: {
                root.installWhenReady = false;
                App.skipUpdate();
            }
        }
        SpacingXSmall {}
        ListDivider {
            width: parent.width
        }
        SpacingXSmall {}
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            icon.name: Icons.iconGift
            implicitHeight: installButtonItem.implicitHeight
            leftPadding: DesignTokens.sizeSpacingMedium
            maximumWidth: column.width
            objectName: "UpdateAvailableView news button"
            preferredWidth: installButtonItem.preferredWidth
            rightPadding: DesignTokens.sizeSpacingMedium
            text: I18n.dTr("update", "tr_discover_whats_new")

            onClicked: newsDialog.open()
        }
        SpacingMedium {}
    }

    Zentra.DialogLoader {
        id: newsDialog

        objectName: "UpdateAvailableView news dialog"

        sourceComponent: Dialog {
            id: dialog

            objectName: "UpdateAvailableView news dialog content"
            preferredWidth: 640
            title: I18n.dTr("update", "tr_discover_whats_new")

            footer: Column {
                width: parent ? parent.width : 0

                Divider {
                    width: parent.width
                }
                Item {
                    height: DesignTokens.sizeHeightListItemLarge
                    width: parent.width

                    ButtonAccent {
                        anchors.centerIn: parent
                        implicitHeight: DesignTokens.sizeHeightButtonXxLarge
                        objectName: "UpdateAvailableView got it button"
                        preferredWidth: DesignTokens.sizeWidthButtonMinWidthXLarge
                        text: I18n.dTr("control", "tr_got_it")

                        onClicked: dialog.popup.close()
                    }
                }
            }
            header: ListItemTitleStackSubView {
                objectName: "UpdateAvailableView news header"
                text: I18n.dTr("update", "tr_discover_whats_new")
                width: parent ? parent.width : 0

                onGoBack: dialog.popup.close()
            }

            ContentNewsFeed {
                height: dialog.panel.maximumContentHeight
                listItemColumn.bottomMargin: DesignTokens.sizeSpacingMedium
                listItemColumn.topMargin: DesignTokens.sizeSpacingMedium
                objectName: "UpdateAvailableView news feed"
                width: parent ? parent.width : 0
            }
        }
    }
}
