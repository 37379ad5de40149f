import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The base of the three share sub-views: loads its view only while it is the
// stack's current view, feeds it the layout and tile width settings and
// hands a picked device to the video controller.
Loader {
    id: root

    readonly property int gridColumnCount: model ? Math.min(preferredGridColumnCount, model.size) : 0
    // The stored tile width, within 130 and the window's width.
    readonly property int gridItemWidth: {
        const stored = gridItemWidthSetting ? Number(gridItemWidthSetting.value) : 0;
        const maximum = Math.max(130, (app ? app.width : 640) - 2 * DesignTokens.sizeSpacingSmall);
        return Math.round(Math.min(Math.max(isFinite(stored) ? stored : 0, 130), maximum));
    }
    readonly property int gridSpacing: DesignTokens.sizeSpacingXSmall
    property var gridItemWidthSetting: null
    readonly property real implicitContentWidth: item ? (item as Item).implicitWidth : 0
    // A stored layout other than the list reads as the grid.
    readonly property int layoutType: layoutSetting && layoutSetting.value === LayoutTypes.List ? LayoutTypes.List
                                                                                              : LayoutTypes.Grid
    property var layoutSetting: null
    property int maxGridColumnCount: 4
    property real maximumAutoHeight: Infinity
    property VideoDeviceFilterProxyModel model: null
    readonly property int preferredGridColumnCount: model ? Math.min(maxGridColumnCount, model.size)
                                                          : maxGridColumnCount

    signal goBack
    signal itemSelected

    // Widens or narrows the tiles by |delta| and stores the width.
    function alterGridItemWidth(delta) {
        if (gridItemWidthSetting)
            gridItemWidthSetting.value = gridItemWidth + delta;
    }

    function toggleLayout() {
        if (layoutSetting)
            layoutSetting.value = LayoutTypes.toggle(layoutType, LayoutTypes.Grid, LayoutTypes.List);
    }

    // Hands |device| over; the menu closes only when a share started.
    function toggleShareDevice(device) {
        if (app.video.toggleMediaDeviceInput(device) === true)
            itemSelected();
    }

    active: false
    visible: active
    width: parent ? parent.width : 0
}
