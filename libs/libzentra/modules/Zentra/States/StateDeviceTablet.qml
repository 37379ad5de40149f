import QtQuick
import Zentra

// Applies while Platform.deviceTablet holds; its users add the changes.
State {
    name: "device_state_tablet"
    when: Platform.deviceTablet
}
