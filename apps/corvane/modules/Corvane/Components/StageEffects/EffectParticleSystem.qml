import QtQuick
import QtQuick.Particles

// The particle system an effect loads: it fires when its effect is
// triggered and unloads the effect when it has run empty.
ParticleSystem {
    id: system

    required property AbstractParticleEffect effect
    // How often the system fired since it was loaded.
    property int fireCount: 0
    // Whether any particle lived since the system was loaded: a system that
    // is still empty before its first emission is not done yet.
    property bool _hadParticles: false

    signal fired

    anchors.fill: parent

    // (Unloaded from the event loop, never inside the system's own signal.)
    onEmptyChanged: {
        if (!empty)
            _hadParticles = true;
        else if (_hadParticles)
            unloadTimer.restart();
    }

    Timer {
        id: unloadTimer

        interval: 0

        onTriggered: {
            if (system.empty && system.effect && system.effect.item === system)
                system.effect.unload();
        }
    }

    Connections {
        function on_TriggerEffect() {
            system.fireCount += 1;
            system.fired();
        }

        target: system.effect
    }
}
