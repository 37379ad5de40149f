import QtQuick

// Post-processing of a video picture: zoomFactor zooms towards the centre (0
// none, at most 0.99), bilinearFilterAlpha weighs a five-tap blur, sharpness
// sharpens and vibrance boosts the saturation; 0 switches each step off.
// sourceSize is the picture's size in pixels.
ShaderEffect {
    id: root

    property real bilinearFilterAlpha: 1
    property real sharpness: 1
    property var source
    property size sourceSize
    readonly property real texelHeightOffset: 1 / sourceSize.height
    readonly property real texelWidthOffset: 1 / sourceSize.width
    property real vibrance: 1
    property real zoomFactor: 0

    fragmentShader: "qrc:/modules/Zentra/shaders/video_shader_effect.frag.qsb"
    vertexShader: "qrc:/modules/Zentra/shaders/video_shader_effect.vert.qsb"
}
