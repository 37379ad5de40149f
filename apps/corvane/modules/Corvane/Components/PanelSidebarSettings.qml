import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// The settings panel: the stack of settings pages and the paths between them.
// The root page's back path leaves the panel (`goBack`); every other page's
// pops one page. Hidden, the stack goes back to its root page at once, so each
// showing starts there. A page's body exists only while it is the current page.
PanelSidebarBase {
    id: root

    property bool showRootViewHeader: false

    signal goBack

    objectName: "PanelSidebarSettings"
    title: I18n.dTr("panel", "tr_settings")

    content: Item {
        id: contentRoot

        anchors.fill: parent

        // The panel's visibility, not the content's: the content stays hidden
        // until its loader calls it whole, and a panel hidden before that
        // would leave the content's own visibility unchanged.
        Connections {
            function onVisibleChanged() {
                if (!root.visible)
                    stack.popToRoot(false);
            }

            target: root
        }

        StackView {
            id: stack

            readonly property bool animated: !!app.settings && app.settings.enableUiAnimations.value === true

            function enter(page) {
                push(page, animated);
            }

            function leave() {
                pop(null, animated);
            }

            anchors.fill: parent
            objectName: "PanelSidebarSettings stack"
            rootView: settingsPage

            ListSubViewSettings {
                id: settingsPage

                anchors.fill: parent
                showHeader: root.showRootViewHeader

                onGoBack: root.goBack()
                onGoToAccessibilitySettings: stack.enter(accessibilityPage)
                onGoToAudioSettings: stack.enter(audioPage)
                onGoToDeveloperSettings: stack.enter(developerPage)
                onGoToFeaturePreviews: stack.enter(previewsPage)
                onGoToGeneralSettings: stack.enter(generalPage)
                onGoToNewsFeed: stack.enter(newsPage)
                onGoToVideoSettings: stack.enter(videoPage)
            }
            ListSubViewAudioSettings {
                id: audioPage

                anchors.fill: parent

                onGoBack: stack.leave()
                onGoToExpertAudioSettings: stack.enter(expertAudioPage)
            }
            ListSubViewExpertAudioSettings {
                id: expertAudioPage

                anchors.fill: parent

                onGoBack: stack.leave()
                onGoToAudioProcessingSettings: stack.enter(audioProcessingPage)
            }
            ListSubViewExpertAudioProcessingSettings {
                id: audioProcessingPage

                anchors.fill: parent

                onGoBack: stack.leave()
            }
            ListSubViewVideoSettings {
                id: videoPage

                anchors.fill: parent

                onGoBack: stack.leave()
            }
            ListSubViewNewsFeed {
                id: newsPage

                anchors.fill: parent

                onGoBack: stack.leave()
            }
            ListSubViewAccessibilitySettings {
                id: accessibilityPage

                anchors.fill: parent

                onGoBack: stack.leave()
                onGoToKeyboardShortcuts: stack.enter(shortcutsPage)
            }
            ListSubViewKeyboardShortcuts {
                id: shortcutsPage

                anchors.fill: parent

                onGoBack: stack.leave()
            }
            ListSubViewFeaturePreviews {
                id: previewsPage

                anchors.fill: parent

                onGoBack: stack.leave()
            }
            ListSubViewGeneralSettings {
                id: generalPage

                anchors.fill: parent

                onGoBack: stack.leave()
                onGoToBenchmark: stack.enter(benchmarkPage)
                onGoToGeneralFeatureSettings: stack.enter(featurePage)
            }
            ListSubViewGeneralFeatureSettings {
                id: featurePage

                anchors.fill: parent

                onGoBack: stack.leave()
            }
            ListSubViewBenchmark {
                id: benchmarkPage

                anchors.fill: parent

                onGoBack: stack.leave()
            }
            ListSubViewDeveloperSettings {
                id: developerPage

                anchors.fill: parent

                onGoBack: stack.leave()
            }
        }
    }
}
