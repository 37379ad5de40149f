import QtQuick
import QtQml.Models
import Corvane.Models
import ruzazu

// The participants' reactions rising from the stage's bottom edge, each with
// the participant's name. A participant who reacts faster than the cool-down
// allows is dropped, and the cool-down doubles (up to 30 s); it falls back to
// half a second after more than 5 s without a shown reaction.
Loader {
    id: root

    property StageEffectClock clock: StageEffectClock {}

    active: !!app.settings && app.settings.enableStageEffects.value === true
            && app.settings.showUserReactionParticles.value === true
    anchors.fill: parent
    objectName: "StageUserReactionParticles"

    sourceComponent: Item {
        id: host

        readonly property int baseCooldownMs: 500
        readonly property alias emissionZone: zone
        readonly property int maxCooldownMs: 30000
        readonly property int resetAfterMs: 5000
        property var _emitterMap: ({})
        property var _userBackoff: ({})

        // The back-off record of |userId|, or undefined.
        function backoffOf(userId) {
            return _userBackoff[userId];
        }
        function forgetUser(userId) {
            delete _userBackoff[userId];
        }
        function handleUserReaction(user) {
            // (An unloaded content lingers until the event loop deletes it.)
            if (root.item !== host)
                return;
            if (!user || user.hasActiveReaction !== true)
                return;
            if (user.inSameSubroom !== true)
                return;
            if (!user.name || !user.id) {
                console.warn("[user-reaction] invalid user data, name or id is empty");
                return;
            }
            const now = root.clock.now();
            let record = _userBackoff[user.id];
            if (!record) {
                record = {
                    "lastTime": 0,
                    "cooldown": baseCooldownMs
                };
                _userBackoff[user.id] = record;
            }
            const elapsed = now - record.lastTime;
            if (elapsed > resetAfterMs)
                record.cooldown = baseCooldownMs;
            if (elapsed < record.cooldown) {
                record.cooldown = Math.min(maxCooldownMs, record.cooldown * 2);
                return;
            }
            record.lastTime = now;
            const type = user.activeReaction.type;
            const emitter = _emitterMap[type];
            if (emitter)
                emitter.emitParticle(user.name, user.id);
            else
                console.warn("[user-reaction] unknown reaction type:", type);
        }

        anchors.fill: parent

        Instantiator {
            model: App.userModel

            delegate: QtObject {
                id: watcher

                required property var user
                // Kept from the start: the participant may be gone first.
                property string userId: ""

                Component.onCompleted: userId = user ? user.id : ""
                Component.onDestruction: host.forgetUser(userId)

                property Connections connection: Connections {
                    function onActiveReactionChanged() {
                        if (watcher.user && watcher.user.hasActiveReaction)
                            host.handleUserReaction(watcher.user);
                    }

                    target: watcher.user
                }
            }
        }
        Item {
            id: zone

            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            height: 50
            width: parent.width * 0.3

            Repeater {
                model: AvailableReactionsModel

                UserReactionParticle {
                    id: reactionEmitter

                    required property var model
                    readonly property int type: model.type

                    anchors.fill: parent
                    assetSource: model.iconAsset()
                    objectName: "reaction emitter " + type

                    Component.onCompleted: host._emitterMap[type] = reactionEmitter
                    Component.onDestruction: {
                        if (host._emitterMap[type] === reactionEmitter)
                            delete host._emitterMap[type];
                    }
                }
            }
        }
    }
}
