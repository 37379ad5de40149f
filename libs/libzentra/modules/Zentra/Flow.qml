import QtQuick
import QtQuick as QtQuick

// Qt Quick's flow with the extent its visible children would need in one row
// or one column, and whether it wraps.
QtQuick.Flow {
    id: root

    readonly property real implicitColumnHeight: getTotalColumnHeight()
    readonly property real implicitRowWidth: getTotalRowWidth()
    readonly property bool isWrappingHorizontally: height < implicitColumnHeight
    readonly property bool isWrappingVertically: width < implicitRowWidth

    // The height of one column of every visible child with the spacing between
    // each two; a visible child of no height still adds its spacing.
    function getTotalColumnHeight() {
        return internal.totalExtent("height");
    }

    // The width of one row of every visible child, spacing as above.
    function getTotalRowWidth() {
        return internal.totalExtent("width");
    }

    QtObject {
        id: internal

        function totalExtent(dimension) {
            const children = root.visibleChildren;
            let total = 0;
            for (let i = 0; i < children.length; ++i)
                total += children[i][dimension];
            return children.length > 0 ? total + root.spacing * (children.length - 1) : 0;
        }
    }
}
