import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Uploads the files dropped on it into its category. It takes drags only
// while dropping is allowed; a drop without addresses changes nothing. What
// the addresses name (folders, non-file addresses) is for the manager to
// judge: it refuses them with its upload notification.
DropArea {
    id: root

    required property bool fileDropAllowed
    required property int fileShareCategory

    visible: fileDropAllowed

    onDropped: drop => {
        if (!drop.hasUrls || drop.urls.length === 0)
            return;
        drop.acceptProposedAction();
        const urls = [];
        for (let i = 0; i < drop.urls.length; ++i)
            urls.push(String(drop.urls[i]));
        App.fileShareManager.startUploads(urls, root.fileShareCategory);
    }
    onEntered: drag => {
        App.fileShareManager.prepareForDrop(root.fileShareCategory);
        drag.accepted = true;
        drag.action = Qt.CopyAction;
    }

    Rectangle {
        anchors.fill: parent
        border.color: DesignTokens.colorBorderInputBase
        border.width: 1
        color: DesignTokens.colorBackgroundBase
        opacity: root.containsDrag ? 1 : 0
        radius: DesignTokens.sizeRadiusButtonLarge
        scale: root.containsDrag ? 1 : 0.98
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationXFast
            }
        }
        Behavior on scale {
            NumberAnimation {
                duration: DesignTokens.timeDurationXFast
            }
        }

        Text {
            anchors.centerIn: parent
            text: I18n.dTr("file_share", "tr_file_share_drop_file_here")
            weight: DesignTokens.weightFontMedium
        }
    }
}
