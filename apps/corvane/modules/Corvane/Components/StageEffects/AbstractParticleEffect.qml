import QtQuick

// A full-stage particle effect that costs nothing until it is fired: the
// first trigger loads its particle system (the concrete effect's component),
// every trigger fires it, and the system unloads once its last particle died.
Loader {
    id: root

    enum SoundEffect {
        None = 0,
        Applause = 1,
        ConfettiPop = 2,
        Yay = 4
    }

    required property url assetSource
    property StageEffectClock clock: StageEffectClock {}
    property int emitRate: 40
    property int maximumEmitted: 120
    property int particleEndSize: 92
    property int particleLifeSpan: 1500
    property int particleSize: 72
    property int pulseDuration: 280
    // The sum of the SoundEffect flags that play with this effect.
    property int soundEffects: AbstractParticleEffect.None
    required property string triggerString
    property bool _pendingTrigger: false

    signal _triggerEffect

    function trigger() {
        if (!active)
            active = true;
        if (status === Loader.Ready)
            _triggerEffect();
        else
            _pendingTrigger = true;
    }

    // Called by the loaded system once it holds no particle.
    function unload() {
        _pendingTrigger = false;
        active = false;
    }

    active: false
    objectName: triggerString

    onStatusChanged: {
        if (status === Loader.Ready && _pendingTrigger) {
            _pendingTrigger = false;
            _triggerEffect();
        }
    }
}
