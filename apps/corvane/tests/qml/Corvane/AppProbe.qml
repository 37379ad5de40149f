import QtQuick

// A component as the views are written: it reads the main window "app"
// through the context.
Item {
    readonly property bool seesApp: typeof app !== "undefined" && app !== null
    readonly property string language: seesApp ? app.language : ""
}
