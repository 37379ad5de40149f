import QtQuick
import Zentra

// A scrollable, horizontally centred grid of equally sized items. The column
// count follows the available width between the minimum and maximum counts;
// items keep their preferred width while more than the minimum count fits,
// and shrink (keeping their aspect ratio, down to the minimum width) once only
// the minimum fits. Each delegate binds its own size to `itemSize`. Plus and
// minus ask the owner to change the preferred width.
Flickable {
    id: root

    property bool allowTabShielding: true
    default property alias content: grid.data
    property alias delegate: repeater.delegate
    property real itemAspectRatio: 0.8
    property real itemMaximumWidth: Infinity
    property real itemMinimumWidth: 80
    property real itemPreferredWidth: 230
    property real itemResizeIncrememt: 10
    readonly property alias itemSize: internal.effectiveItemSize
    property int leftPadding: 0
    property int maximumColumnCount: 10
    property real maximumHeight: Infinity
    property int minimumColumnCount: 2
    // A model that is set must expose its number of items as a numeric `size`.
    property alias model: repeater.model
    property int rightPadding: 0
    property int spacing: 0

    signal wantsToAlterItemWidth(int delta)

    Keys.enabled: true
    contentHeight: Math.floor(grid.implicitHeight)
    implicitHeight: internal.componentCompleted ? Math.floor(grid.implicitHeight + topMargin + bottomMargin) : 0
    implicitWidth: Math.max(internal.implicitMaximumWidth, 640)

    // The grid does not change its own preferred width; the owner decides. The
    // key stays unaccepted, so the items above see it too.
    Keys.onPressed: event => {
        const step = root.itemResizeIncrememt | 0;
        if (event.key === Qt.Key_Plus) {
            if (root.itemPreferredWidth + root.itemResizeIncrememt <= root.itemMaximumWidth)
                root.wantsToAlterItemWidth(step);
            event.accepted = false;
        } else if (event.key === Qt.Key_Minus) {
            if (root.itemPreferredWidth - root.itemResizeIncrememt >= root.itemMinimumWidth)
                root.wantsToAlterItemWidth(-step);
            event.accepted = false;
        }
    }

    // The layout arithmetic. Every int is computed with `| 0`: the fraction cut
    // toward zero and a value that is not finite (an empty grid divides by
    // zero) turned into 0. Widths and counts that would come out negative from
    // a negative width or column limit are held at 0.
    Object {
        id: internal

        readonly property int availableWidth: Math.max(0, (root.width - horizontalTotalPadding) | 0)
        property bool componentCompleted: false
        readonly property int effectiveColumnCount: Math.max(Math.min(effectiveMaximumColumnCount, fittingColumnCount), effectiveMinimumColumnCount) | 0
        readonly property int effectiveGridWidth: Math.max(0, Math.min(targetGridWidth, availableWidth) | 0)
        readonly property size effectiveItemSize: effectiveColumnCount === effectiveMinimumColumnCount
                                                  ? Qt.size(fittingItemWidth, finite(fittingItemWidth * root.itemAspectRatio)) : preferredItemSize
        readonly property int effectiveMaximumColumnCount: Math.max(0, Math.min(itemCount, root.maximumColumnCount) | 0)
        readonly property int effectiveMinimumColumnCount: Math.max(0, Math.min(root.minimumColumnCount, effectiveMaximumColumnCount) | 0)
        readonly property int fittingColumnCount: Math.max(0, ((availableWidth + root.spacing) / (root.itemPreferredWidth + root.spacing)) | 0)
        readonly property int fittingItemWidth: Math.max(root.itemMinimumWidth, (effectiveGridWidth - root.spacing * (effectiveColumnCount - 1)) / effectiveColumnCount) | 0
        readonly property int horizontalTotalPadding: (root.leftPadding + root.rightPadding) | 0
        readonly property int implicitMaximumWidth: (effectiveMaximumColumnCount * root.itemPreferredWidth + (effectiveMaximumColumnCount - 1) * root.spacing + horizontalTotalPadding) | 0
        // Follows the model's `size`, so a change of it is seen at once; a model
        // without a usable size counts no items.
        readonly property int itemCount: root.model ? countOf(root.model.size) : repeater.count
        readonly property size preferredItemSize: Qt.size(finite(root.itemPreferredWidth), finite(root.itemPreferredWidth * root.itemAspectRatio))
        readonly property int targetGridWidth: (effectiveColumnCount * root.itemPreferredWidth + (effectiveColumnCount - 1) * root.spacing) | 0

        function countOf(size) {
            if (typeof size !== "number" || !(size >= 0))
                return 0;
            return (size + (repeater.count - size)) | 0;
        }

        function finite(value) {
            return Number.isFinite(value) ? value : 0;
        }

        Component.onCompleted: componentCompleted = true
    }

    Grid {
        id: grid

        anchors.horizontalCenter: parent.horizontalCenter
        columns: internal.effectiveColumnCount
        spacing: root.spacing
        width: internal.effectiveGridWidth

        Repeater {
            id: repeater
        }
    }
}
