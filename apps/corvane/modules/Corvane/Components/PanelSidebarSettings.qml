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

        onVisibleChanged: {
            if (!visible)
                stack.popToRoot(false);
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
            SettingsPageLoader {
                id: audioPage

                onGoBack: stack.leave()
                objectName: "PanelSidebarSettings audio page"
                page: "ListSubViewAudioSettings"

                onGoToExpertAudioSettings: stack.enter(expertAudioPage)
            }
            SettingsPageLoader {
                id: expertAudioPage

                onGoBack: stack.leave()
                objectName: "PanelSidebarSettings expert audio page"
                page: "ListSubViewExpertAudioSettings"

                onGoToAudioProcessingSettings: stack.enter(audioProcessingPage)
            }
            SettingsPageLoader {
                id: audioProcessingPage

                onGoBack: stack.leave()
                objectName: "PanelSidebarSettings audio processing page"
                page: "ListSubViewExpertAudioProcessingSettings"
            }
            SettingsPageLoader {
                id: videoPage

                onGoBack: stack.leave()
                objectName: "PanelSidebarSettings video page"
                page: "ListSubViewVideoSettings"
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

    // A page of the audio and video settings, made from its document while it
    // is the stack's current page; its back path pops it.
    component SettingsPageLoader: Loader {
        id: pageLoader

        // The document's type name in this module.
        property string page: ""

        signal goBack
        signal goToAudioProcessingSettings
        signal goToExpertAudioSettings

        active: false
        anchors.fill: parent
        source: active && page !== "" ? "qrc:/qt/qml/Corvane/Components/" + page + ".qml" : ""
        visible: false

        // The page holds the focus until its document is made, so that the back key pops it.
        onActiveChanged: {
            if (active)
                forceActiveFocus();
        }
        onLoaded: {
            const item = pageLoader.item;
            if (item.hasOwnProperty("active"))
                item.active = true;
            item.visible = true;
            if (typeof item.focusFirstInContent === "function")
                item.focusFirstInContent();
        }

        Connections {
            function onGoBack() {
                pageLoader.goBack();
            }
            function onGoToAudioProcessingSettings() {
                pageLoader.goToAudioProcessingSettings();
            }
            function onGoToExpertAudioSettings() {
                pageLoader.goToExpertAudioSettings();
            }

            ignoreUnknownSignals: true
            target: pageLoader.item
        }
    }
}
