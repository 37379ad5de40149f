import QtQuick

// A view whose type is HomeView.
Item {
    height: 10
    width: 10
}
