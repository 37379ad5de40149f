pragma Singleton
import QtQuick

// Global switches of costly or optional visual behaviour of the library's components.
QtObject {
    property bool alwaysKeepExpandablesLoaded: false
    property bool disableGradientEffects: false
    property bool enableAccordionAnimations: false
    property bool enableListItemLayer: false
    property bool enablePushViewAnimations: false
}
