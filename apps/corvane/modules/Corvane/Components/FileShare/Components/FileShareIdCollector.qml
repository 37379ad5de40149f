import QtQuick
import ruzazu

// The ids of the files of |baseModel| that pass the given filters.
IdCollector {
    id: root

    property var baseModel: null
    property bool filterDisplayedInLobby: false
    property var filterFileIds: []
    property var filterFilePermissions: []

    sourceModel: FileShareProxyModel {
        filterDisplayedInLobby: root.filterDisplayedInLobby
        filterFileIds: root.filterFileIds
        filterFilePermissions: root.filterFilePermissions
        sourceModel: root.baseModel
    }
}
