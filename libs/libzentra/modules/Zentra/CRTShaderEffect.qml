import QtQuick

// A picture shown as on a cathode-ray tube. time moves the scanlines; with
// startShutdownFx 1 every change of time advances the switch-off animation by
// one step (a positive value other than 1 runs the clock without the
// animation), and with 0 the clock stays at 0.
ShaderEffect {
    id: root

    readonly property real currentTime: time
    property real scanlineThickness: 1
    property color shutdownFadeColor: Qt.rgba(0.0859, 0.0937, 0.1328, 1.0)
    property real shutdownScaleSpeed: 2.0
    property real shutdownTime: 0
    readonly property size size: Qt.size(width, height)
    property ShaderEffectSource source: null
    property int startShutdownFx: 0
    property real time: 0

    fragmentShader: "qrc:/modules/Zentra/shaders/crt_shader_effect.frag.qsb"
    vertexShader: "qrc:/modules/Zentra/shaders/crt_shader_effect.vert.qsb"

    onCurrentTimeChanged: {
        if (startShutdownFx > 0)
            shutdownTime += 0.01;
        else
            shutdownTime = 0;
    }
}
