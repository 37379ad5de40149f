import QtQuick
import Qt5Compat.GraphicalEffects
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
        mipmap: true
        source: root.filePath
        sourceSize.height: root.height * 2
        sourceSize.width: root.width * 2
        visible: false
        width: root.width
    }
    Rectangle {
        id: maskShape

        height: root.height
        radius: root.radius
        visible: false
        width: root.width
    }
    OpacityMask {
        id: pictureItem

        height: root.height
        maskSource: maskShape
        objectName: "VideoEffectTile picture"
        opacity: sourceImage.status === Image.Ready ? 1 : 0
        source: sourceImage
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
