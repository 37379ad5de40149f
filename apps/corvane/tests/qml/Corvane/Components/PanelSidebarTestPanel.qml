import QtQuick
import Corvane.Components

// A concrete sidebar panel for the base's tests: its usage event carries
// this type's name. The content is a rectangle unless a test sets another.
PanelSidebarBase {
    title: "Test panel"

    content: Rectangle {
        color: "#ff8800"
        objectName: "test panel content"
    }
}
