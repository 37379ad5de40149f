import QtQuick
import Qt5Compat.GraphicalEffects as Qt5CompatGraphicalEffects

// A colour overlay whose output is kept in a texture.
Qt5CompatGraphicalEffects.ColorOverlay {
    cached: true
}
