import QtQuick
import Corvane.Components
import Corvane.Components.StageEffects.Effects
import ruzazu

// The moderator's stage effects over the whole stage: an invisible chat
// message from a moderator whose text is an effect's trigger plays that
// effect (with its sounds, in developer mode), and an update that became
// available plays the product logo on this client only.
Loader {
    id: root

    property StageEffectClock clock: StageEffectClock {}

    active: !!app.settings && app.settings.enableStageEffects.value === true
    height: parent ? parent.height : 0
    objectName: "StageParticleEffects"
    width: parent ? parent.width : 0

    sourceComponent: Item {
        id: host

        readonly property bool allowSfx: App.devMode === true && !!app.settingsDev
                                         && app.settingsDev.reactionSoundEffects.value === true
        property int applauseIndex: 0
        readonly property list<SoundEffect> applauseSounds: [
            SoundEffect {
                filename: "qrc:/qt/qml/Dev/Assets/Sounds/sfx_applause_01.ogg"
                requiresNotificationSoundsToBeOn: true
            },
            SoundEffect {
                filename: "qrc:/qt/qml/Dev/Assets/Sounds/sfx_applause_02.ogg"
                requiresNotificationSoundsToBeOn: true
            },
            SoundEffect {
                filename: "qrc:/qt/qml/Dev/Assets/Sounds/sfx_applause_03.ogg"
                requiresNotificationSoundsToBeOn: true
            }
        ]
        readonly property alias confettiPopCooldownTimer: popCooldown
        property int confettiPopIndex: 0
        readonly property list<SoundEffect> confettiPopSounds: [
            SoundEffect {
                filename: "qrc:/qt/qml/Dev/Assets/Sounds/sfx_confetti_pop_01.ogg"
                requiresNotificationSoundsToBeOn: true
            },
            SoundEffect {
                filename: "qrc:/qt/qml/Dev/Assets/Sounds/sfx_confetti_pop_02.ogg"
                requiresNotificationSoundsToBeOn: true
            }
        ]
        readonly property alias effectContainer: container
        readonly property bool updateAvailable: app.updateAvailable === true
        readonly property SoundEffect yaySound: SoundEffect {
            filename: "qrc:/qt/qml/Dev/Assets/Sounds/sfx_yay.ogg"
            requiresNotificationSoundsToBeOn: true
        }

        function playApplauseSfx() {
            if (!allowSfx)
                return;
            const sound = applauseSounds[applauseIndex];
            if (sound.isPlaying)
                return;
            sound.play();
            applauseIndex = (applauseIndex + 1) % applauseSounds.length;
        }
        function playConfettiPopSfx() {
            if (!allowSfx || popCooldown.running)
                return;
            const sound = confettiPopSounds[confettiPopIndex];
            if (!sound.isPlaying) {
                sound.play();
                popCooldown.restart();
            }
            confettiPopIndex = (confettiPopIndex + 1) % confettiPopSounds.length;
        }
        function playCorvaneEffect() {
            return triggerEffect("corvane");
        }
        function playSoundForEffect(flags) {
            if (!flags)
                return;
            if (flags & AbstractParticleEffect.Applause)
                playApplauseSfx();
            if (flags & AbstractParticleEffect.ConfettiPop)
                playConfettiPopSfx();
            if (flags & AbstractParticleEffect.Yay)
                playYaySfx();
        }
        function playYaySfx() {
            if (!allowSfx || yaySound.isPlaying)
                return;
            yaySound.play();
        }
        // Fires the first effect whose trigger is |triggerString|, exactly.
        function triggerEffect(triggerString) {
            const text = String(triggerString);
            for (let i = 0; i < container.children.length; ++i) {
                const effect = container.children[i] as AbstractParticleEffect;
                if (!effect || effect.triggerString !== text)
                    continue;
                effect.trigger();
                if (effect.soundEffects !== AbstractParticleEffect.None)
                    playSoundForEffect(effect.soundEffects);
                return true;
            }
            // (Only the start: the text is a peer's.)
            console.warn("[StageParticleEffects] unknown effect trigger:", JSON.stringify(text.substring(0, 64)));
            return false;
        }

        anchors.fill: parent

        // This client's own: the logo when an update became available.
        onUpdateAvailableChanged: {
            if (updateAvailable && root.item === host)
                playCorvaneEffect();
        }

        Timer {
            id: popCooldown

            interval: 3000
        }
        Connections {
            // Only a moderator's invisible message; its text is the bare trigger.
            function onNewMessage(msg) {
                // (An unloaded content lingers until the event loop deletes it.)
                if (root.item !== host || !msg || msg.type !== ChatMsgType.Invisible)
                    return;
                const sender = App.userModel ? App.userModel.getUserById(msg.fromUserId) : null;
                if (!sender || sender.canPromote !== true)
                    return;
                host.triggerEffect(msg.text);
            }

            target: App.chatModel
        }
        Item {
            id: container

            anchors.fill: parent

            RisingStageEffectHeart {
                anchors.fill: parent
                clock: root.clock
            }
            RisingStageEffectThumbsUp {
                anchors.fill: parent
                clock: root.clock
            }
            RisingStageEffectTrophy {
                anchors.fill: parent
                clock: root.clock
            }
            RisingStageEffectClap {
                anchors.fill: parent
                clock: root.clock
            }
            RisingStageEffectJoy {
                anchors.fill: parent
                clock: root.clock
            }
            RisingStageEffectAstonished {
                anchors.fill: parent
                clock: root.clock
            }
            FallingStageEffectConfetti {
                anchors.fill: parent
                clock: root.clock
            }
            SpecialStageEffectGraduationCap {
                anchors.fill: parent
                clock: root.clock
            }
            SpecialStageEffectCorvane {
                anchors.fill: parent
                clock: root.clock
            }
            SpecialStageEffectRividur {
                anchors.fill: parent
                clock: root.clock
            }
            SpecialStageEffectChristmasMix {
                anchors.fill: parent
                clock: root.clock
            }
            FallingStageEffectSnowflake {
                anchors.fill: parent
                clock: root.clock
            }
            ExplosionStageEffectSilvester {
                anchors.fill: parent
                clock: root.clock
            }
        }
    }
}
