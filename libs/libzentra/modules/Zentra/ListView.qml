import QtQuick
import QtQuick as QtQuick
import Zentra

// The library's list: scroll keys, bringing the delegate that holds an item into
// view, clipping only while the content overflows, the last positioned item
// kept in view across resizes, and no dragging behind an open dialog.
//
// With reuseItems false (the default) the cache buffer is the largest int, so
// every delegate is created and kept: focus moves, indexOfItem and positioning
// then find any row. Lists with long models (participants, chat, shared files)
// turn reuseItems on, and with it a cache buffer of 0 that they may raise to a
// size of their own, as the file-sharing panel does.
QtQuick.ListView {
    id: root

    readonly property bool canScroll: canScrollHorizontal || canScrollVertical
    // A size that is NaN or negative never lets the list scroll on its axis.
    readonly property bool canScrollHorizontal: internal.validSizes(width, contentWidth)
                                                && contentHorizontalLimit > leftMargin + rightMargin
    readonly property bool canScrollVertical: internal.validSizes(height, contentHeight)
                                              && contentVerticalLimit > bottomMargin + topMargin
    readonly property real contentHorizontalLimit: contentWidth - width
    readonly property real contentVerticalLimit: contentHeight - height
    readonly property alias flickableHelper: helper
    readonly property bool isBottomToTopDirection: verticalLayoutDirection === QtQuick.ListView.BottomToTop
    readonly property bool shouldClip: isBottomToTopDirection
                                       ? contentItem.y < contentItem.height || contentItem.y > height
                                       : contentItem.y < 0 || contentItem.y + contentItem.height > height || canScroll

    // The index of the delegate |item|, or -1 (also for a child of a delegate).
    // A linear search over the delegates that exist.
    function indexOfItem(item) {
        if (!item)
            return -1;
        for (let i = 0; i < count; ++i) {
            if (itemAtIndex(i) === item)
                return i;
        }
        return -1;
    }

    // Brings the delegate that holds |item| (the delegate itself, or an item
    // inside it, such as a Loader's) into view, and keeps |item| for resizes. A
    // child of the content item that is no delegate is positioned as in a
    // Flickable. An item outside the list changes nothing.
    function positionViewAtItem(item) {
        if (!item)
            return;
        let delegate = item;
        while (delegate && delegate.parent !== contentItem)
            delegate = delegate.parent;
        if (!delegate)
            return;
        const index = indexOfItem(delegate);
        if (index >= 0)
            positionViewAtIndex(index, QtQuick.ListView.Contain);
        else
            helper.positionViewAtItemVerticalAtItem(delegate);
        helper.lastPositionedItem = item;
    }

    Keys.onPressed: event => helper.handleScrollKey(event)
    cacheBuffer: reuseItems ? 0 : 2147483647
    clip: shouldClip
    interactive: !DialogCheck.isBehindDialog
    keyNavigationEnabled: false
    reuseItems: false

    // (Whole pixels are compared: a size that changes by a fraction only, as
    // content that settles does, re-positions nothing.)
    onHeightChanged: {
        if (internal.lastHeight === height)
            return;
        internal.lastHeight = height | 0;
        positionViewAtItem(helper.lastPositionedItem);
    }
    onWidthChanged: {
        if (internal.lastWidth === width)
            return;
        internal.lastWidth = width | 0;
        positionViewAtItem(helper.lastPositionedItem);
    }

    FlickableHelper {
        id: helper

        flickable: root
    }

    QtObject {
        id: internal

        property int lastHeight: 0
        property int lastWidth: 0

        function validSizes(viewSize, contentSize) {
            return viewSize >= 0 && contentSize >= 0;
        }
    }
}
