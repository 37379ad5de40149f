import QtQuick

// A view whose type is SettingsPage.
Item {
    height: 10
    width: 10
}
