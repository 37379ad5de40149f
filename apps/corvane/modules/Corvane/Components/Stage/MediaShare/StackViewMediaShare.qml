import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The pages of the media share menu: the options at the root, and the
// application, screen and second-camera pickers pushed over them. A sub-view
// exists only while it is the current page.
StackView {
    id: root

    readonly property alias appSelection: appSelectionItem
    readonly property int highlightScreenIndex: screenSelectionItem.active ? screenSelectionItem.highlightScreenIndex
                                                                           : optionsItem.highlightScreenIndex
    property real maxHeight: Infinity
    property real maximumAutoHeight: maxHeight
    readonly property alias options: optionsItem
    readonly property real preferredWidth: {
        const view = currentView as VideoDeviceSelectionLoader;
        return atRoot || !view ? optionsItem.implicitWidth : view.implicitContentWidth;
    }
    readonly property alias screenSelection: screenSelectionItem
    readonly property alias secondCamSelection: secondCamSelectionItem
    readonly property bool showScreenIndexInfo: (optionsItem.visible && optionsItem.displayingFlatFullScreenShareDeviceList)
                                                || screenSelectionItem.active

    signal itemSelected

    objectName: "StackViewMediaShare"
    rootView: optionsItem

    Component.onCompleted: forceActiveFocus()

    MediaShareOptions {
        id: optionsItem

        maxHeight: root.maxHeight
        width: parent ? parent.width : 0

        onItemSelected: root.itemSelected()
        onSelectApplicationShareSubview: root.push(appSelectionItem)
        onSelectScreenShareSubview: root.push(screenSelectionItem)
        onSelectSecondCameraShareSubview: root.push(secondCamSelectionItem)
    }
    MediaShareAppSelection {
        id: appSelectionItem

        maximumAutoHeight: root.maximumAutoHeight

        onGoBack: root.pop()
        onItemSelected: root.itemSelected()
    }
    MediaShareScreenSelection {
        id: screenSelectionItem

        maximumAutoHeight: root.maximumAutoHeight

        onGoBack: root.pop()
        onItemSelected: root.itemSelected()
    }
    MediaShareSecondCamSelection {
        id: secondCamSelectionItem

        maximumAutoHeight: root.maximumAutoHeight

        onGoBack: root.pop()
        onItemSelected: root.itemSelected()
    }
}
