import QtQuick
import QtQuick as QtQuick
import Zentra

// The library's scrollable area: scroll keys, bringing a focused item into view
// (ScrollToHelper finds the view by its positionViewAtItem), clipping only while
// the content overflows, the last positioned item kept in view across resizes,
// and no dragging while the view lies behind an open dialog (positioning by
// code still works there).
QtQuick.Flickable {
    id: root

    readonly property bool canScroll: canScrollHorizontal || canScrollVertical
    // A size that is NaN or negative never lets the view scroll on its axis.
    readonly property bool canScrollHorizontal: internal.validSizes(width, contentWidth)
                                                && contentHorizontalLimit > leftMargin + rightMargin
    readonly property bool canScrollVertical: internal.validSizes(height, contentHeight)
                                              && contentVerticalLimit > bottomMargin + topMargin
    readonly property real contentHorizontalLimit: contentWidth - width
    readonly property real contentVerticalLimit: contentHeight - height
    readonly property alias flickableHelper: helper
    property alias scrollToItemPadding: helper.scrollToItemPadding
    readonly property bool shouldClip: contentItem.y < 0 || contentItem.y + contentItem.height > height || canScroll

    function positionViewAtBeginning() {
        helper.positionViewAtBeginning();
    }

    function positionViewAtEnd() {
        helper.positionViewAtEnd();
    }

    // Brings |item| with the padding into view on both axes; ignored while the
    // view moves and for an item outside its content.
    function positionViewAtItem(item) {
        if (!item || moving)
            return;
        helper.positionViewAtItemHorizontalAtItem(item);
        helper.positionViewAtItemVerticalAtItem(item);
    }

    Keys.onPressed: event => helper.handleScrollKey(event)
    clip: shouldClip
    interactive: !DialogCheck.isBehindDialog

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
