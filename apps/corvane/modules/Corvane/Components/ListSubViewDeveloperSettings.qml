import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// "Developer Settings", in developer mode only: the developers' own settings
// where the build supplies them, otherwise what this build is.
ListSubView {
    id: root

    objectName: "ListSubViewDeveloperSettings"
    title: "Developer Settings"

    Item {
        Loader {
            id: devContent

            active: App.devMode === true
            anchors.fill: parent
            objectName: "ListSubViewDeveloperSettings content"
            source: "qrc:/qt/qml/Dev/DevSettingsContent.qml"
        }
        ListItemColumn {
            anchors.fill: parent
            bottomPadding: DesignTokens.sizeSpacingXSmall
            objectName: "ListSubViewDeveloperSettings facts"
            topPadding: DesignTokens.sizeSpacingXSmall
            visible: App.devMode === true && devContent.status !== Loader.Ready

            Repeater {
                model: [
                    { "label": "Build environment", "value": ["StagingStable", "StagingBeta", "StagingInternal",
                                                              "ProductionInsider", "Production", "Dev"][App.appInfo.buildEnv] || "" },
                    { "label": "Version", "value": String(App.appInfo.version) },
                    { "label": "Environment", "value": String(App.appInfo.environment) },
                    { "label": "Git", "value": String(App.appInfo.gitDescribe) },
                    { "label": "Build number", "value": String(App.appInfo.buildNumber) }
                ]

                ListItemTwoLine {
                    required property var modelData

                    Accessible.name: modelData.label + ": " + modelData.value
                    description: modelData.value
                    interactive: false
                    objectName: "ListSubViewDeveloperSettings " + modelData.label
                    text: modelData.label
                    visible: modelData.value !== ""
                    width: parent ? parent.width : 0
                }
            }
        }
    }
}
