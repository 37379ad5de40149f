import QtQuick
import Zentra

// A declarative front of a stack: assigning `view` goes to it, back by a pop
// when it is on the stack already, forward by a push otherwise.
Item {
    id: root

    property alias atRoot: stackView.atRoot
    property bool enablePushViewAnimation: true
    property alias rootView: stackView.rootView
    property alias stackView: stackView
    default property alias subviews: stackView.subviews
    property alias transitionBezierCurve: stackView.transitionBezierCurve
    property alias transitionDuration: stackView.transitionDuration
    property alias transitionEasingType: stackView.transitionEasingType
    property Item view: null

    implicitHeight: stackView.implicitHeight
    implicitWidth: parent ? parent.width : 0

    onViewChanged: stackView.go(view, enablePushViewAnimation)

    StackView {
        id: stackView

        anchors.fill: parent
        popWhenBackKeyPressed: false
    }
}
