import QtQuick

// The root page of the selection's menu: pin, access and delete, never "More".
FileShareMenuContextBase {
    property bool canDeleteFiles: false
    property bool hasManagePermissions: false

    canChangeVisibility: hasManagePermissions
    canDelete: canDeleteFiles
    canReport: false
}
