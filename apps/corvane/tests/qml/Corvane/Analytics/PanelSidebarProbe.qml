import QtQuick

// A sidebar panel whose type is PanelSidebarProbe.
Item {
    height: 10
    width: 10
}
