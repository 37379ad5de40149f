import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The choice of what replaces or blurs the camera's background: category
// tabs over a grid of tiles (none, blur with its strength, the pictures of
// the category) and a drop area that copies dropped pictures into the user's
// own category. Shown only while the learned background filter can run.
Item {
    id: root

    readonly property var background: app.video.faceVideoVirtualBackground
    readonly property int columns: internal.gridWidth < 800 ? 3 : 6
    readonly property bool customCategoryShown: !!pictures && pictures.customModel.size > 0
    readonly property int defaultType: VirtualBackgroundModels.Default
    readonly property bool dragActive: dropArea.containsDrag
    property bool inAccordion: false
    readonly property bool isDefaultType: selectedModelType === defaultType
    readonly property int maximumDropFileCount: 50
    property real maximumContentHeight: 384
    readonly property var pictures: background ? background.pictures : null
    property int selectedModelType: VirtualBackgroundModels.Default
    readonly property var selectedProxyModel: {
        if (!pictures)
            return null;
        switch (selectedModelType) {
        case VirtualBackgroundModels.Color:
            return pictures.colorProxyModel;
        case VirtualBackgroundModels.Study:
            return pictures.studyProxyModel;
        case VirtualBackgroundModels.Custom:
            return pictures.customProxyModel;
        }
        return pictures.defaultProxyModel;
    }
    readonly property int tileHeight: Math.floor(tileWidth * 0.75)
    readonly property int tileWidth: Math.max(0, Math.floor((internal.gridWidth + DesignTokens.sizeSpacingXSmall)
                                                            / columns - DesignTokens.sizeSpacingXSmall))

    // Applies the blur of the stored strength (Strong where the stored one is
    // not offered), the picture off.
    function applyBlur() {
        const stored = app.settings.faceVideoBlurStrength.value;
        const strength = internal.offeredStrengths().indexOf(stored) >= 0 ? stored : VideoVirtualBackground.Strong;
        console.info("background blur chosen:", strength);
        app.settings.enableFaceVideoBackgroundImage.value = false;
        app.settings.faceVideoBlurMode.value = strength;
    }
    // Copies the dropped files into the user's category, at most
    // maximumDropFileCount of them, in the background; returns how many went.
    function processDroppedUrls(urls) {
        const all = Array.from(urls || []);
        if (all.length === 0)
            return 0;
        let taken = all;
        if (all.length > maximumDropFileCount) {
            console.error("drop area got too many files; max files:", maximumDropFileCount);
            taken = all.slice(0, maximumDropFileCount);
        }
        console.info("drop area is processing (" + all.length + ") URLs...");
        for (const url of taken)
            pictures.customModel.copyFileToPath(url.toString(), true, true, true, true);
        return taken.length;
    }
    function resetDefaultType() {
        selectedModelType = defaultType;
    }

    implicitHeight: content.height
    objectName: "ListItemVirtualBackgroundSelector"
    visible: !!background && background.nextGenBackgroundBlurAvailable
    width: parent ? parent.width : 0

    onCustomCategoryShownChanged: {
        if (!customCategoryShown && selectedModelType === VirtualBackgroundModels.Custom)
            resetDefaultType();
    }

    Connections {
        // A newly dropped picture shows at once.
        function onSizeChanged() {
            if (root.pictures.customModel.size > 0)
                root.selectedModelType = VirtualBackgroundModels.Custom;
        }

        target: root.pictures ? root.pictures.customModel : null
    }

    QtObject {
        id: internal

        readonly property color fadeoutColor: root.inAccordion
                                              ? DesignTokens.colorBackgroundPanelAccordionListItemExpanded
                                              : DesignTokens.colorBackgroundPanelBase
        readonly property real gridWidth: Math.max(0, root.width - 2 * DesignTokens.sizeSpacingSmall)

        // The effects the strength menu offers: every offered one but Off.
        function offeredStrengths() {
            const strengths = [];
            if (!root.background)
                return strengths;
            const effects = root.background.model;
            for (let i = 0; i < effects.length; ++i) {
                if (effects[i].visible() && effects[i].value() !== VideoVirtualBackground.Off)
                    strengths.push(effects[i].value());
            }
            return strengths;
        }
    }

    Column {
        id: content

        opacity: root.dragActive ? 0 : 1
        width: root.width

        TabBarButton {
            id: tabBar

            Accessible.name: I18n.dTr("accessible", "tr_virtual_backgrounds_categories")
            anchors.horizontalCenter: parent.horizontalCenter
            background.color: DesignTokens.isDarkTheme ? DesignTokens.colorBackgroundBase
                                                       : DesignTokens.colorBackgroundTabmenuButtonBase
            objectName: "ListItemVirtualBackgroundSelector tabs"
            width: Math.min(root.width - 2 * DesignTokens.sizeSpacingSmall, implicitWidth)

            TabBarButtonItem {
                // Checked by the category alone: a click selects, never unchecks.
                checkable: false
                checked: root.selectedModelType === VirtualBackgroundModels.Color
                display: QQC.AbstractButton.IconOnly
                icon.name: Icons.iconColorLens
                objectName: "ListItemVirtualBackgroundSelector tab colour"
                preferredWidth: DesignTokens.sizeWidthButtonMinWidthXSmall
                text: I18n.dTr("setting", "tr_virtual_backgrounds_color")

                onClicked: root.selectedModelType = VirtualBackgroundModels.Color
            }
            TabBarButtonItem {
                // Checked by the category alone: a click selects, never unchecks.
                checkable: false
                checked: root.selectedModelType === VirtualBackgroundModels.Default
                display: QQC.AbstractButton.IconOnly
                icon.name: Icons.iconCorvaneIcon
                objectName: "ListItemVirtualBackgroundSelector tab standard"
                preferredWidth: DesignTokens.sizeWidthButtonMinWidthXSmall
                text: I18n.dTr("setting", "tr_virtual_backgrounds_default")

                onClicked: root.selectedModelType = VirtualBackgroundModels.Default
            }
            TabBarButtonItem {
                // Checked by the category alone: a click selects, never unchecks.
                checkable: false
                checked: root.selectedModelType === VirtualBackgroundModels.Study
                display: QQC.AbstractButton.IconOnly
                icon.name: Icons.iconHomeWork
                objectName: "ListItemVirtualBackgroundSelector tab study"
                preferredWidth: DesignTokens.sizeWidthButtonMinWidthXSmall
                text: I18n.dTr("setting", "tr_virtual_backgrounds_study")

                onClicked: root.selectedModelType = VirtualBackgroundModels.Study
            }
            Row {
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                visible: root.customCategoryShown

                SpacingXxSmall {}
                DividerVertical {
                    anchors.verticalCenter: parent.verticalCenter
                    color: DesignTokens.colorIconHint
                    opacity: 0.5
                }
                SpacingXxSmall {}
            }
            TabBarButtonItem {
                // Checked by the category alone: a click selects, never unchecks.
                checkable: false
                checked: root.selectedModelType === VirtualBackgroundModels.Custom
                display: QQC.AbstractButton.IconOnly
                icon.name: Icons.iconImage
                objectName: "ListItemVirtualBackgroundSelector tab custom"
                preferredWidth: DesignTokens.sizeWidthButtonMinWidthXSmall
                text: I18n.dTr("setting", "tr_virtual_backgrounds_custom")
                visible: root.customCategoryShown

                onClicked: root.selectedModelType = VirtualBackgroundModels.Custom
            }
        }
        SpacingXSmall {}
        Item {
            id: scrollArea

            height: Math.min(grid.height, root.maximumContentHeight)
            width: root.width

            Flickable {
                id: flickable

                anchors.fill: parent
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                contentHeight: grid.height
                contentWidth: width
                interactive: contentHeight > height
                objectName: "ListItemVirtualBackgroundSelector scroll"

                Grid {
                    id: grid

                    columns: root.columns
                    spacing: DesignTokens.sizeSpacingXSmall
                    x: DesignTokens.sizeSpacingSmall

                    VideoModeTile {
                        id: noneTile

                        fontColor: DesignTokens.colorFontPrimary
                        height: root.tileHeight
                        objectName: "ListItemVirtualBackgroundSelector none"
                        radius: DesignTokens.sizeRadiusMedium
                        selected: !!root.background && root.background.blurMode === VideoVirtualBackground.Off
                                  && !root.background.imageEnabled
                        showBusyIndicator: false
                        text: I18n.dTr("control", "tr_none")
                        visible: root.isDefaultType
                        width: root.tileWidth

                        onClicked: {
                            console.info("background effects off");
                            root.background.disableAllEffects();
                        }
                    }
                    VideoModeTile {
                        id: blurTile

                        filePath: root.pictures ? root.pictures.qrcBasePath + (!!root.background
                                                  && root.background.blurMode === VideoVirtualBackground.Medium
                                                  ? "Blur/medium.jpg" : "Blur/strong.jpg") : ""
                        height: root.tileHeight
                        objectName: "ListItemVirtualBackgroundSelector blur"
                        radius: DesignTokens.sizeRadiusMedium
                        selected: !!root.background && root.background.blurMode !== VideoVirtualBackground.Off
                                  && !root.background.imageEnabled
                        text: I18n.dTr("control", "tr_blur")
                        visible: root.isDefaultType
                        width: root.tileWidth

                        onClicked: root.applyBlur()

                        ButtonVideoOverlay {
                            id: strengthButton

                            anchors.right: parent.right
                            anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
                            anchors.top: parent.top
                            anchors.topMargin: DesignTokens.sizeSpacingXxSmall
                            icon.name: Icons.iconWaterDrop
                            iconSize: DesignTokens.sizeIconXSmall
                            objectName: "ListItemVirtualBackgroundSelector blur strength"
                            size: DesignTokens.sizeHeightButtonXSmall
                            text: I18n.dTr("setting", "tr_blur_strength")
                            visible: blurTile.isHovered || strengthMenu.isOpen

                            onClicked: strengthMenu.toggle()
                        }
                        SelectMenu {
                            id: strengthMenu

                            behavior.attached.target: strengthButton
                            objectName: "ListItemVirtualBackgroundSelector blur strength menu"
                            preferredWidth: DesignTokens.sizeWidthContextMenuXSmall

                            Repeater {
                                model: root.background ? root.background.model : []

                                ListItemSelectMenuRadioButton {
                                    required property var modelData

                                    checked: !!root.background && root.background.blurMode === modelData.value()
                                    objectName: "ListItemVirtualBackgroundSelector strength " + modelData.value()
                                    text: root.background ? root.background.localizedEffectName(modelData.value()) : ""
                                    visible: modelData.visible() && modelData.value() !== VideoVirtualBackground.Off
                                    width: parent ? parent.width : 0

                                    onClicked: {
                                        app.settings.faceVideoBlurStrength.value = modelData.value();
                                        root.applyBlur();
                                        strengthMenu.close();
                                    }
                                }
                            }
                        }
                    }
                    Repeater {
                        model: root.selectedProxyModel

                        // The tiles come over the following frames: made all at once, a
                        // category's tiles held the interface thread for a third of a second.
                        Loader {
                            required property string filename
                            required property int index
                            required property string prefixedFullPath

                            asynchronous: true
                            height: root.tileHeight
                            width: root.tileWidth

                            sourceComponent: VideoEffectTile {
                                allowFileDeletion: root.selectedModelType === VirtualBackgroundModels.Custom
                                fileName: filename
                                filePath: prefixedFullPath
                                height: root.tileHeight
                                index: index
                                radius: DesignTokens.sizeRadiusMedium
                                width: root.tileWidth

                                onWantsToDeleteFile: name => root.pictures.customModel.deleteFile(name)
                            }
                        }
                    }
                }
            }
            PanelFadeout {
                anchors.top: parent.top
                fadeoutColor: internal.fadeoutColor
                objectName: "ListItemVirtualBackgroundSelector top fade"
                show: !flickable.atYBeginning
            }
            PanelFadeout {
                anchors.bottom: parent.bottom
                fadeoutColor: internal.fadeoutColor
                invert: true
                objectName: "ListItemVirtualBackgroundSelector bottom fade"
                show: !flickable.atYEnd
            }
        }
    }

    // The drop overlay, over the whole selector while a drag is over it.
    Rectangle {
        id: dropOverlay

        anchors.fill: parent
        anchors.margins: DesignTokens.sizeSpacingXSmall
        border.color: DesignTokens.colorBorderInputBase
        border.width: 1
        color: DesignTokens.colorBackgroundBase
        objectName: "ListItemVirtualBackgroundSelector drop overlay"
        opacity: root.dragActive ? 1 : 0
        radius: DesignTokens.sizeRadiusButtonLarge
        scale: root.dragActive ? 1 : 0.98
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationXFast
            }
        }
        Behavior on scale {
            NumberAnimation {
                duration: DesignTokens.timeDurationXFast
            }
        }

        Column {
            anchors.centerIn: parent
            spacing: DesignTokens.sizeSpacingXSmall
            width: parent.width - 2 * DesignTokens.sizeSpacingSmall

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                color: DesignTokens.colorIconPrimary
                name: Icons.iconImage
                size: DesignTokens.sizeIconLarge
            }
            Text {
                color: DesignTokens.colorFontPrimary
                horizontalAlignment: Text.AlignHCenter
                text: I18n.dTr("setting", "tr_drop_virtual_background_files")
                weight: DesignTokens.weightFontBold
                width: parent.width
                wrapMode: Text.Wrap
            }
        }
    }
    DropArea {
        id: dropArea

        anchors.fill: parent
        anchors.margins: DesignTokens.sizeSpacingXSmall
        objectName: "ListItemVirtualBackgroundSelector drop area"

        onDropped: drop => {
            if (!drop.hasUrls)
                return;
            drop.accept(Qt.CopyAction);
            root.processDroppedUrls(drop.urls);
        }
        onEntered: drag => drag.accept(Qt.CopyAction)
    }
}
