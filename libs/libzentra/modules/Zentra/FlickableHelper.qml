import QtQuick
import QtQuick as QtQuick
import Zentra.Accessibility

// What the library's Flickable and ListView share: the Home, End, Page Up and
// Page Down keys, and bringing an item into view with a padding on one axis at
// a time. Typed on Qt Quick's own Flickable, so one helper drives both views.
// Positions are set at once, without animation; a position that is not a finite
// number (sizes that are NaN) is never set.
QtObject {
    id: root

    property QtQuick.Flickable flickable: null
    // The item of the last positioning that was carried out; a resize of the
    // view brings it into view again. Reads null once the item is destroyed.
    property Item lastPositionedItem: null
    property real scrollToItemPadding: 8

    // Home, End, Page Up and Page Down with any modifiers, auto-repeats
    // included; Shift pages three times as fast. Every other key is left
    // unaccepted for the view's parents.
    function handleScrollKey(event) {
        if (!event || !flickable)
            return;
        const velocity = ZentraAccessibility.keyboardScrollVelocity * ((event.modifiers & Qt.ShiftModifier) ? 3 : 1);
        switch (event.key) {
        case Qt.Key_Home:
            positionViewAtBeginning();
            break;
        case Qt.Key_End:
            positionViewAtEnd();
            break;
        case Qt.Key_PageUp:
            flickable.flick(0, velocity);
            break;
        case Qt.Key_PageDown:
            flickable.flick(0, -velocity);
            break;
        default:
            return;
        }
        event.accepted = true;
    }

    function positionViewAtBeginning() {
        if (flickable)
            _setContentY(flickable.originY - flickable.topMargin);
    }

    function positionViewAtEnd() {
        if (flickable)
            _setContentY(flickable.contentHeight - flickable.height + flickable.bottomMargin);
    }

    // Scrolls the least distance that shows |item| with the padding on the
    // horizontal axis; an item wider than the view is aligned with its left edge.
    function positionViewAtItemHorizontalAtItem(item) {
        if (!_canPosition(item))
            return;
        lastPositionedItem = item;
        const mappedX = item.mapToItem(flickable.contentItem, 0, 0).x;
        if (item.width > flickable.width) {
            _setContentX(mappedX);
            return;
        }
        const beginX = Math.max(mappedX - scrollToItemPadding, flickable.originX - flickable.leftMargin);
        if (flickable.contentX > beginX) {
            _setContentX(beginX);
            return;
        }
        const endX = Math.min(mappedX + item.width + scrollToItemPadding, flickable.contentWidth + flickable.rightMargin);
        if (endX > flickable.contentX + flickable.width)
            _setContentX(endX - flickable.width);
    }

    // The same on the vertical axis.
    function positionViewAtItemVerticalAtItem(item) {
        if (!_canPosition(item))
            return;
        lastPositionedItem = item;
        const mappedY = item.mapToItem(flickable.contentItem, 0, 0).y;
        if (item.height > flickable.height) {
            _setContentY(mappedY);
            return;
        }
        const beginY = Math.max(mappedY - scrollToItemPadding, flickable.originY - flickable.topMargin);
        if (flickable.contentY > beginY) {
            _setContentY(beginY);
            return;
        }
        const endY = Math.min(mappedY + item.height + scrollToItemPadding, flickable.contentHeight + flickable.bottomMargin);
        if (endY > flickable.contentY + flickable.height)
            _setContentY(endY - flickable.height);
    }

    // An item is positioned only while the view stands still, and only when it
    // lies inside the view's content: an item of another view or window has no
    // place in it.
    function _canPosition(item) {
        if (!item || !flickable || flickable.moving)
            return false;
        for (let ancestor = item.parent; ancestor; ancestor = ancestor.parent) {
            if (ancestor === flickable.contentItem)
                return true;
        }
        return false;
    }

    function _setContentX(x) {
        if (Number.isFinite(x))
            flickable.contentX = x;
    }

    function _setContentY(y) {
        if (Number.isFinite(y))
            flickable.contentY = y;
    }
}
