import QtQuick
import Zentra

// Applies while Platform.osMacOS holds; its users add the changes.
State {
    name: "os_state_macos"
    when: Platform.osMacOS
}
