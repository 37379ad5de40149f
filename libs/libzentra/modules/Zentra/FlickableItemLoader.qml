import QtQuick
import QtQuick as QtQuick
import Zentra
import Zentra.Accessibility
import Zentra.Utils

// A row placeholder for long vertical lists: loads its item asynchronously and,
// with viewport checks on, only while the row lies within the load band of the
// enclosing flickable. While nothing is loaded the placeholder is a keyboard
// stop of its own: focusing it scrolls it into view, the scroll loads the
// item, and focus then moves into it.
FocusScope {
    id: root

    property bool activeFocusOnKeyboardNav: !loader.isItemLoaded
    property bool enableViewportChecks: false
    // Rows stay loaded this far beyond the visible edges, so that animating the
    // heights of rows in a long list does not load and unload them all the time.
    property int extendLoadMargin: 10 * height
    // Qt Quick's flickable, the base of both the library's Flickable and its
    // ListView: inside a list, the nearest ancestor with `flicking` is the list.
    property QtQuick.Flickable flickableParent: enableViewportChecks ? TraversalTools.getParentWithProperty(root, "flicking") : null
    // −1 marks a row being removed, which never loads.
    property int index: 0
    property alias show: loader.show
    property alias sourceComponent: loader.sourceComponent

    activeFocusOnTab: ZentraAccessibility.fullTabNavigation && (activeFocus || !loader.isItemLoaded)
    implicitHeight: loader.isItemLoaded && internal.item ? (internal.item.implicitHeight || 0) : 0
    implicitWidth: parent ? parent.width : 0

    // A list places its delegates only after creating them: the first check
    // waits until then, so that rows far down a long list do not all load at
    // the top, where each was made.
    Component.onCompleted: firstCheck.start()

    Object {
        id: internal

        // A row of a list view that the list has not placed yet.
        property bool awaitingPlacement: false
        // The index the last index change left (−1 before the first).
        property int checkedIndex: -1
        // (Untyped: the loader hands its item over as a plain object.)
        readonly property var item: loader.item

        // The viewport check: loads the item while the row overlaps the visible
        // area of the flickable widened by the margin on both sides (edges
        // included), and unloads it otherwise.
        function forceUpdate() {
            if (!root.enableViewportChecks)
                return;
            const flickable = root.flickableParent;
            console.assert(!!flickable, "you must assign the property flickableParent on this component");
            if (!flickable)
                return;
            // A list view makes delegates ahead (some asynchronously) and
            // places them later, and a column places its new rows at its
            // next layout: a row of either that still stands at the start
            // though it is not the first waits for its place, which runs the
            // check. (The cheap tests first: this runs for every row at
            // every change of the flickable.)
            awaitingPlacement = root.index > 0 && root.y === 0
                                && (flickable instanceof QtQuick.ListView || root.parent instanceof QtQuick.Column);
            if (awaitingPlacement)
                return;
            // A flickable that has no height yet is not laid out: every row
            // would seem to lie within its band. Its height change runs the
            // check again.
            if (flickable.height <= 0)
                return;
            const top = root.mapToItem(flickable, 0, 0).y;
            const relativeStartY = top - root.extendLoadMargin;
            const relativeEndY = (relativeStartY + root.extendLoadMargin) + (root.height + root.extendLoadMargin);
            loader.active = root.index !== -1 && relativeStartY <= flickable.height && relativeEndY >= 0;
        }
    }

    Connections {
        function onContentHeightChanged() {
            internal.forceUpdate();
        }

        function onContentYChanged() {
            internal.forceUpdate();
        }

        function onHeightChanged() {
            internal.forceUpdate();
        }

        function onYChanged() {
            internal.forceUpdate();
        }

        enabled: root.enableViewportChecks
        target: root.flickableParent
    }

    Connections {
        // Of the index, the check reads only whether it is the removal mark
        // (−1) or the first row (0): rows inserted above a long list's rows
        // shift them all, which asks for no check. (Without a flickable every
        // check reports that.)
        function onIndexChanged() {
            if (root.index <= 0 || internal.checkedIndex <= 0 || !root.flickableParent)
                internal.forceUpdate();
            internal.checkedIndex = root.index;
        }

        enabled: root.enableViewportChecks
        target: root
    }

    Connections {
        function onYChanged() {
            internal.forceUpdate();
        }

        enabled: internal.awaitingPlacement
        target: root
    }

    Timer {
        id: firstCheck

        interval: 0

        onTriggered: internal.forceUpdate()
    }

    Loader {
        id: loader

        readonly property bool isItemLoaded: status === Loader.Ready
        property bool show: true

        // Every viewport check assigns this, which ends the binding.
        active: !root.enableViewportChecks
        asynchronous: true
        height: parent.height
        visible: isItemLoaded && show
        width: parent.width

        onLoaded: {
            if (root.activeFocus)
                Utils.forceActiveFocusWithLastReason(item);
        }
    }

    ScrollToHelper {
        enabled: !loader.isItemLoaded
        target: root
    }
}
