import QtQuick
import Zentra
import Zentra.Controls

// How an attached dialog sits beside its target: the preferred side on each
// axis, whether that side is kept at any price (Push, moved inside the
// overlay) or only when the pop-up fits there (Strict), the gaps, and in point
// mode the point of the target it attaches to.
//
// A margin counts from the target's near edge on the max side and from its far
// edge on the min side: below a button with a gap of d takes verticalMargin =
// the button's height + d with RightOrBottom, above it the same margin with
// LeftOrTop.
Object {
    id: root

    enum AlignmentPreference {
        LeftOrTop = 0,
        Center = 1,
        RightOrBottom = 2
    }

    enum PositioningStrategy {
        Strict = 0,
        Push = 1
    }

    property real horizontalMargin: 0
    property int horizontalPreference: DialogStyleAttached.RightOrBottom
    property int horizontalStrategy: DialogStyleAttached.Push
    property real overlayHorizontalMargin: 0
    property real overlayVerticalMargin: 0
    property bool pointMode: false
    property Item target: null
    // Fractions (0 to 1) of the target's width and height, read in point mode.
    property point targetOffset: Qt.point(0, 0)
    property real verticalMargin: 0
    property int verticalPreference: DialogStyleAttached.RightOrBottom
    property int verticalStrategy: DialogStyleAttached.Push
    // Kept for select menus; the placement does not read it.
    property bool visuallyAttach: false
}
