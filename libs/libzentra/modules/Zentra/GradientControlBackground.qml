import QtQuick

// Stand-in: replaced by the real type later.
Rectangle {
    id: root

    visible: enabled
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(root.color, 1.15) }
        GradientStop { position: 1; color: root.color }
    }
}
