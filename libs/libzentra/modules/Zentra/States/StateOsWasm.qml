import QtQuick
import Zentra

// Applies while Platform.osWasm holds; its users add the changes.
State {
    name: "os_state_wasm"
    when: Platform.osWasm
}
