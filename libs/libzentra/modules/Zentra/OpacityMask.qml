import QtQuick
import Qt5Compat.GraphicalEffects as Qt5CompatGraphicalEffects

// An opacity mask whose output is kept in a texture.
Qt5CompatGraphicalEffects.OpacityMask {
    cached: true
}
