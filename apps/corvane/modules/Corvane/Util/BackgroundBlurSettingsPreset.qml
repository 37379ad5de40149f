import QtQml

// The five values of one plain background blur setting.
QtObject {
    required property bool blurTwice
    required property real radius
    required property int scaleDownFactor
    required property bool smoothDownscale
    required property bool smoothUpscale
}
