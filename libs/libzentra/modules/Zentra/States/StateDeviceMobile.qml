import QtQuick
import Zentra

// Applies while Platform.deviceMobile holds; its users add the changes.
State {
    name: "device_state_mobile"
    when: Platform.deviceMobile
}
