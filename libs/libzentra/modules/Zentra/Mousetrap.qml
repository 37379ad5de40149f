import QtQuick

// Swallows pointer presses, clicks and long presses so that the controls beneath
// never see them; anchor it over the area they must not react in. Wheel events
// are left alone and reach what lies beneath.
MouseArea {
    acceptedButtons: Qt.AllButtons
    hoverEnabled: true
    propagateComposedEvents: false

    onClicked: mouse => mouse.accepted = true
    onPressAndHold: mouse => mouse.accepted = true
    onPressed: mouse => mouse.accepted = true
}
