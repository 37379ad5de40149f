import QtQuick
import QtQuick.Particles
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// One reaction's emitter: each call sends one picture with the reacting
// participant's name straight up. Loaded while its particles live.
Loader {
    id: root

    required property url assetSource
    property int particleEndSize: 92
    property int particleLifeSpan: 3600
    property int particleSize: 72
    property bool _pendingEmit: false
    property string _pendingUserId: ""
    property string _pendingUserName: ""

    // Tells the loaded system to send one particle.
    signal _emitNow(string userName, string userId)

    function emitParticle(userName, userId) {
        if (!active)
            active = true;
        if (status === Loader.Ready) {
            _emitNow(userName, userId);
            return;
        }
        _pendingEmit = true;
        _pendingUserName = userName;
        _pendingUserId = userId;
    }

    active: false

    sourceComponent: ParticleSystem {
        id: system

        // How many particles this system sent since it was loaded.
        property int emittedCount: 0
        property string pendingUserId: ""
        property string pendingUserName: ""

        function emitNow(userName, userId) {
            pendingUserName = userName;
            pendingUserId = userId;
            emitter.burst(1);
            emittedCount += 1;
        }

        anchors.fill: parent

        // Whether any particle lived since the system was loaded: a system that
        // is still empty before its first emission is not done yet.
        property bool _hadParticles: false

        // (Unloaded from the event loop, never inside the system's own signal.)
        onEmptyChanged: {
            if (!empty)
                _hadParticles = true;
            else if (_hadParticles)
                unloadTimer.restart();
        }

        Connections {
            function on_EmitNow(userName, userId) {
                system.emitNow(userName, userId);
            }

            target: root
        }
        Timer {
            id: unloadTimer

            interval: 0

            onTriggered: {
                if (system.empty && root.item === system)
                    root.active = false;
            }
        }

        Emitter {
            id: emitter

            anchors.fill: parent
            enabled: false
            endSize: root.particleEndSize
            group: "main"
            lifeSpan: root.particleLifeSpan
            size: root.particleSize
            system: system

            velocity: AngleDirection {
                angle: -90
                angleVariation: 15
                magnitude: 300
                magnitudeVariation: 50
            }
        }
        ItemParticle {
            fade: true
            groups: ["main"]
            system: system

            delegate: Item {
                id: particle

                readonly property var colors: MathHelper.getUserColorPair(userId)
                readonly property string userId: system.pendingUserId
                readonly property string userName: system.pendingUserName

                height: root.particleSize + DesignTokens.sizeSpacingMedium
                objectName: "reaction particle"
                width: root.particleSize

                Column {
                    anchors.centerIn: parent
                    spacing: DesignTokens.sizeSpacingXxSmall

                    Image {
                        id: picture

                        anchors.horizontalCenter: parent.horizontalCenter
                        height: root.particleSize
                        smooth: true
                        source: root.assetSource
                        sourceSize: Qt.size(root.particleSize, root.particleSize)
                        width: root.particleSize

                        NumberAnimation on scale {
                            duration: DesignTokens.timeDurationNormal
                            easing.type: Easing.OutBack
                            from: 0.5
                            to: 1.0
                        }
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: particle.colors.bg
                        height: nameText.implicitHeight + DesignTokens.sizeSpacingXSmall
                        radius: height / 2
                        width: nameText.implicitWidth + DesignTokens.sizeSpacingSmall

                        Text {
                            id: nameText

                            anchors.centerIn: parent
                            color: particle.colors.fg
                            font.pixelSize: DesignTokens.sizeFontSmall
                            font.weight: DesignTokens.weightFontMedium
                            text: particle.userName
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }

    onStatusChanged: {
        if (status !== Loader.Ready || !_pendingEmit)
            return;
        const name = _pendingUserName;
        const id = _pendingUserId;
        _pendingEmit = false;
        _pendingUserName = "";
        _pendingUserId = "";
        _emitNow(name, id);
    }
}
