import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// A share sub-view: its title row, the offered devices as a grid of previews
// or as a list, and the sound choice below.
BaseContentStructure {
    id: root

    enum ViewType {
        Application,
        Screen,
        SecondCamera
    }

    readonly property Item contentView: layoutLoader.item as Item
    property string description: ""
    readonly property alias footerView: footerItem
    property int gridSpacing: 0
    readonly property alias headerItem: headerRow
    property int layoutType: LayoutTypes.Grid
    property var model: null
    property int preferredGridColumnCount: 4
    property int preferredGridItemWidth: 10
    property int previewFps: 2
    property string title: ""
    property int viewType: VideoDeviceSelection.ViewType.Screen

    signal goBack
    signal mouseEntered(VideoDeviceInfo device)
    signal mouseExited(VideoDeviceInfo device)
    signal toggleLayout
    signal toggleShareDevice(VideoDeviceInfo device)
    signal wantsToAlterGridItemWidth(int delta)

    autoSizeHeight: true
    implicitWidth: contentView ? contentView.implicitWidth : 0
    objectName: "VideoDeviceSelection"
    width: parent ? parent.width : implicitWidth

    footer: FooterVideoDeviceSelection {
        id: footerItem

        viewType: root.viewType
        width: parent ? parent.width : 0
    }
    header: ListItemTitleVideoDeviceSelection {
        id: headerRow

        layoutType: root.layoutType
        text: root.title
        titleDescription: root.description
        width: parent ? parent.width : 0

        onGoBack: root.goBack()
        onToggleLayout: root.toggleLayout()
    }

    Loader {
        id: layoutLoader

        height: root.contentView ? root.contentView.height : 0
        sourceComponent: root.layoutType === LayoutTypes.List ? listComponent : gridComponent
        width: parent ? parent.width : 0
    }

    Component {
        id: gridComponent

        LayoutGridVideoDeviceSelection {
            focus: true
            height: Math.min(implicitHeight, Math.max(0, root.maximumContentHeight))
            itemMaximumWidth: Math.max(130, (app ? app.width : 640) - 2 * DesignTokens.sizeSpacingSmall)
            itemPreferredWidth: root.preferredGridItemWidth
            maximumColumnCount: root.preferredGridColumnCount
            model: root.model
            previewFps: root.previewFps
            spacing: root.gridSpacing
            width: layoutLoader.width

            onMouseEntered: device => root.mouseEntered(device)
            onMouseExited: device => root.mouseExited(device)
            onToggleShareDevice: device => root.toggleShareDevice(device)
            onWantsToAlterItemWidth: delta => root.wantsToAlterGridItemWidth(delta)
        }
    }
    Component {
        id: listComponent

        Flickable {
            clip: true
            contentHeight: listItem.height
            height: Math.min(listItem.height, Math.max(0, root.maximumContentHeight))
            implicitWidth: listItem.implicitWidth
            width: layoutLoader.width

            LayoutListVideoDeviceSelection {
                id: listItem

                model: root.model
                previewFps: root.previewFps
                width: parent.width

                onMouseEntered: device => root.mouseEntered(device)
                onMouseExited: device => root.mouseExited(device)
                onToggleShareDevice: device => root.toggleShareDevice(device)
            }
        }
    }
}
