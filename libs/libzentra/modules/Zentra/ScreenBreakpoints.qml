pragma Singleton
import QtQuick

// Size thresholds in logical pixels, for widths and heights alike. Each size
// class starts at its value and reaches up to one below the next.
QtObject {
    readonly property int breakpointLG: 992
    readonly property int breakpointMD: 768
    readonly property int breakpointSM: 576
    readonly property int breakpointXL: 1200
    readonly property int breakpointXS: 376
    readonly property int breakpointXXL: 1400
    readonly property int breakpointXXS: 320
}
