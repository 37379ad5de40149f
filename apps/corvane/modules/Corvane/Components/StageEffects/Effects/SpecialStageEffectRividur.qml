import QtQuick

// The rividur logo thrown up into the air.
GravityStageEffect {
    assetSource: "qrc:/qt/qml/Corvane/Assets/Particles/particle_rividur.png"
    particleGroup: "rividur"
    particleSizeVariation: 0
    triggerString: "rividur"
}
