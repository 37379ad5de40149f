import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The company's square logo, fetched from the network. A failed load shows
// the broken-image icon and tries again after a wait that doubles up to five
// minutes; a success brings the wait back to one second.
Loader {
    id: root

    property string imageUrl: ""

    sourceComponent: internal.broken ? brokenComponent : logoComponent

    onImageUrlChanged: internal.startOver()

    QtObject {
        id: internal

        readonly property int firstRetryInterval: 1000
        property bool broken: false
        // The images come in exactly 48 or 96 pixels.
        readonly property int logoSize: 48
        // A longer wait than a Timer can hold overflows; five minutes is ample.
        readonly property int maximumRetryInterval: 300000

        function reload() {
            root.active = false;
            root.active = true;
        }

        function startOver() {
            retryTimer.stop();
            retryTimer.interval = firstRetryInterval;
            broken = false;
            reload();
        }

        function statusChanged(status) {
            if (status === Image.Error) {
                broken = true;
                retryTimer.start();
                return;
            }
            broken = false;
            if (status === Image.Ready)
                retryTimer.interval = firstRetryInterval;
        }
    }

    Timer {
        id: retryTimer

        interval: 1000
        objectName: "retryTimer"

        onTriggered: {
            interval = Math.min(interval * 2, internal.maximumRetryInterval);
            internal.broken = false;
            internal.reload();
        }
    }

    Component {
        id: logoComponent

        Item {
            implicitHeight: internal.logoSize
            implicitWidth: internal.logoSize

            Image {
                id: picture

                anchors.fill: parent
                asynchronous: true
                cache: true
                mipmap: true
                objectName: "LogoCompanySquare picture"
                source: root.imageUrl
                sourceSize.height: internal.logoSize
                sourceSize.width: internal.logoSize
                visible: false

                // An address Qt cannot read leaves the picture empty: a failure too.
                Component.onCompleted: {
                    if (status === Image.Null && root.imageUrl !== "")
                        internal.statusChanged(Image.Error);
                }
                onStatusChanged: internal.statusChanged(status)
            }
            Rectangle {
                id: shape

                anchors.fill: parent
                radius: DesignTokens.sizeRadiusSmall
                visible: false
            }
            Mask {
                anchors.fill: parent
                mask: shape
                opacity: picture.status === Image.Ready ? 1 : 0
                source: picture

                Behavior on opacity {
                    NumberAnimation {}
                }
            }
        }
    }
    Component {
        id: brokenComponent

        Icon {
            color: DesignTokens.colorFontPrimary
            objectName: "LogoCompanySquare broken image"
            size: internal.logoSize
            source: Icons.iconBrokenImage
        }
    }
}
