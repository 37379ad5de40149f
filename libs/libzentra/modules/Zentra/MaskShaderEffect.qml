import QtQuick

// The source multiplied by the alpha of maskSource, pixel for pixel.
ShaderEffect {
    property Item maskSource
    property Item source

    fragmentShader: "qrc:/modules/Zentra/shaders/mask.frag.qsb"
}
