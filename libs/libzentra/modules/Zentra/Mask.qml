import QtQuick
import Zentra

// Shows source through the alpha of mask (both of the Mask's size; callers
// keep the mask item invisible). The two textures and the shader item exist
// only while active; meanwhile the Mask draws and hides nothing.
Item {
    id: root

    property alias active: loader.active
    property alias asynchronous: loader.asynchronous
    property alias loader: loader
    property Item mask: null
    property Item source: null
    property alias status: loader.status

    Loader {
        id: loader

        anchors.fill: parent

        sourceComponent: Item {
            ShaderEffectSource {
                id: sourceShaderEffect

                hideSource: true
                sourceItem: root.source
            }
            ShaderEffectSource {
                id: maskShaderEffect

                sourceItem: root.mask
            }
            MaskShaderEffect {
                id: shaderItem

                anchors.fill: parent
                maskSource: maskShaderEffect
                source: sourceShaderEffect
            }
        }
    }
}
