import QtQuick
import Zentra

// Applies while Platform.devicePhone holds; its users add the changes.
State {
    name: "device_state_phone"
    when: Platform.devicePhone
}
