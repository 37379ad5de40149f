import QtQml
import Corvane.UIKit
import ruzazu

// The pictures offered as camera backgrounds: three built-in sets and the
// folder of the user's own pictures ("backgrounds" in the data directory,
// made on first use), each as a file list under a sorting proxy.
Object {
    id: root

    enum Type {
        Default = 0,
        Color = 1,
        Study = 2,
        Custom = 3
    }

    readonly property string _qrcAllowedTypes: "*.jpg"
    readonly property alias colorModel: colorFiles
    readonly property alias colorProxyModel: colorProxy
    readonly property alias customModel: customFiles
    readonly property alias customProxyModel: customProxy
    readonly property alias defaultModel: defaultFiles
    readonly property alias defaultProxyModel: defaultProxy
    readonly property FileListProxyModel model: {
        switch (selectedModelType) {
        case VirtualBackgroundModels.Color:
            return colorProxy;
        case VirtualBackgroundModels.Study:
            return studyProxy;
        case VirtualBackgroundModels.Custom:
            return customProxy;
        }
        return defaultProxy;
    }
    readonly property string qrcBasePath: "qrc:/qt/qml/Corvane/Assets/VirtualBackgrounds/"
    property int selectedModelType: VirtualBackgroundModels.Default
    readonly property alias studyModel: studyFiles
    readonly property alias studyProxyModel: studyProxy

    FileListModel {
        id: defaultFiles

        nameFilter: root._qrcAllowedTypes
        path: root.qrcBasePath + "Default"
    }
    FileListProxyModel {
        id: defaultProxy

        sourceModel: defaultFiles
    }
    FileListModel {
        id: colorFiles

        nameFilter: root._qrcAllowedTypes
        path: root.qrcBasePath + "Color"
    }
    FileListProxyModel {
        id: colorProxy

        sourceModel: colorFiles
    }
    FileListModel {
        id: studyFiles

        nameFilter: root._qrcAllowedTypes
        path: root.qrcBasePath + "Study"
    }
    FileListProxyModel {
        id: studyProxy

        sourceModel: studyFiles
    }
    FileListModel {
        id: customFiles

        createPath: true
        nameFilter: "*.png;*.jpg;*.jpeg;*.bmp"
        path: "backgrounds"
    }
    FileListProxyModel {
        id: customProxy

        sourceModel: customFiles
    }
}
