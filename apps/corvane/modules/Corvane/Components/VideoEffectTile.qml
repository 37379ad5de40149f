import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// A clickable picture tile for virtual-background images: a click makes its
// picture the camera background. A tile of a picture the user added may offer
// to delete it while hovered and not chosen.
ZentraControls.BaseControl {
    id: root

    property bool allowFileDeletion: false
    readonly property bool deletionAvailable: isHovered && allowFileDeletion && !selected
    property string fileName: ""
    property string filePath: ""
    // The tile's place in its list, for the log.
    property int index: -1
    property int radius: 0
    property bool selected: !!app.settings && app.settings.enableFaceVideoBackgroundImage.value === true
                            && app.settings.faceVideoBackgroundMattingImagePath.value === filePath
    property bool setBackgroundImageClick: true
    property bool showBusyIndicator: true
    readonly property alias picture: pictureItem

    signal wantsToDeleteFile(string fileName)

    Accessible.ignored: false
    Accessible.name: fileName
    Accessible.role: Accessible.Button
    acceptedButtons: Qt.LeftButton
    hoverEnabled: true
    mouseArea.hoverEnabled: Platform.primaryInputDeviceMouse
    objectName: "VideoEffectTile"
    state: isHovered || selected ? "highlight" : ""

    states: State {
        name: "highlight"

        PropertyChanges {
            border.color: DesignTokens.colorFeedbackInfoBase
            border.width: 3
            target: borderItem
        }
    }

    onClicked: {
        if (!setBackgroundImageClick)
            return;
        console.info("setting faceVideoBackgroundMattingImagePath. path: \"" + filePath + "\" index", index);
        // The path first: switching images on reads it at once.
        app.settings.faceVideoBackgroundMattingImagePath.value = filePath;
        app.settings.enableFaceVideoBackgroundImage.value = true;
    }

    Rectangle {
        id: placeholder

        color: DesignTokens.isDarkTheme ? DesignTokens.colorBackgroundBase : DesignTokens.colorBackgroundPanelBase
        height: root.height
        objectName: "VideoEffectTile placeholder"
        radius: root.radius
        visible: pictureItem.opacity < 1
        width: root.width

        // Until the picture is there; a picture that cannot be read leaves
        // the placeholder alone.
        BusyIndicator {
            anchors.centerIn: parent
            objectName: "VideoEffectTile busy"
            size: DesignTokens.sizeIconSmall
            visible: root.showBusyIndicator && sourceImage.status !== Image.Error

            Accessible.name: I18n.dTr("accessible", "tr_loading_preview")
        }
    }
    Image {
        id: sourceImage

        asynchronous: true
        cache: true
        fillMode: Image.PreserveAspectCrop
        height: root.height
        source: root.filePath
        // Read at the size the tile shows it in the screen's pixels, so the
        // shader samples it about one to one and needs no smaller levels.
        sourceSize.height: Math.ceil(root.height * Screen.devicePixelRatio)
        sourceSize.width: Math.ceil(root.width * Screen.devicePixelRatio)
        visible: false
        width: root.width
    }
    // The picture cut to the tile's round corners by one shader reading the
    // image's texture, with no offscreen layer: an opacity mask drew each tile
    // through three layers, and the frame that first showed them kept the
    // interface thread waiting for the renderer.
    ShaderEffect {
        id: pictureItem

        // The share of the picture shown in each direction: the image fills
        // the tile with its aspect kept, its middle shown.
        readonly property size crop: {
            const width = sourceImage.implicitWidth;
            const height = sourceImage.implicitHeight;
            if (width <= 0 || height <= 0 || root.width <= 0 || root.height <= 0)
                return Qt.size(1, 1);
            const scale = Math.max(root.width / width, root.height / height);
            return Qt.size(root.width / (width * scale), root.height / (height * scale));
        }
        readonly property size itemSize: Qt.size(width, height)
        readonly property real radius: Math.max(0, Math.min(root.radius, width / 2, height / 2))
        readonly property Image source: sourceImage

        fragmentShader: "qrc:/modules/Zentra/shaders/rounded_picture.frag.qsb"
        height: root.height
        objectName: "VideoEffectTile picture"
        opacity: sourceImage.status === Image.Ready ? 1 : 0
        visible: opacity > 0
        width: root.width

        Behavior on opacity {
            NumberAnimation {}
        }
    }
    Rectangle {
        id: borderItem

        border.color: DesignTokens.colorBorderPanelBase
        border.width: 1
        color: "transparent"
        height: root.height
        radius: root.radius
        width: root.width

        Behavior on border.color {
            ColorAnimation {
                duration: DesignTokens.timeDurationXFast
            }
        }
    }
    ButtonVideoOverlay {
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
        anchors.top: parent.top
        anchors.topMargin: DesignTokens.sizeSpacingXxSmall
        icon.name: Icons.iconDelete
        iconSize: DesignTokens.sizeIconXSmall
        objectName: "VideoEffectTile delete"
        size: DesignTokens.sizeHeightButtonXSmall
        text: I18n.dTr("control", "tr_delete")
        visible: root.deletionAvailable

        onClicked: {
            if (root.deletionAvailable)
                root.wantsToDeleteFile(root.fileName);
        }
    }
}
