import QtQuick
import QtQuick.Layouts
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// While no dedicated graphics driver answers: a notice the user may accept for
// good ("Understood") or put off while this column lives ("Remind me later").
SnackbarMessageLoader {
    id: root

    load: !!app.settings && app.settings.acceptedOutdatedGPUDriver.value !== true && !__postponed && App.gpuDetector.gpuDriversInstalled === false
    objectName: "SnackbarGPUDriverMissing"

    snackbar: Snackbar {
        id: card

        description.text: I18n.dTr("infomessage", "tr_gpu_drivers_missing_description")
        icon.source: Icons.iconInfo
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_gpu_drivers_missing_title")

        // (The activation count is not raised for this notice.)
        Component.onCompleted: tracker.track()

        additionalControls: SnackbarButtonRow {
            id: buttons

            card: card
            singleColumnBelow: card.minimumWidth

            Button {
                Layout.preferredHeight: DesignTokens.sizeHeightButtonLarge
                Layout.preferredWidth: buttons.cellWidth
                preferredWidth: buttons.cellWidth
                text: I18n.dTr("control", "tr_remind_me_later")

                onClicked: root.__postponed = true
            }
            ButtonAccent {
                Layout.preferredHeight: DesignTokens.sizeHeightButtonLarge
                Layout.preferredWidth: buttons.cellWidth
                preferredWidth: buttons.cellWidth
                text: I18n.dTr("control", "tr_understood")

                onClicked: app.settings.acceptedOutdatedGPUDriver.value = true
            }
        }

        AnalyticsTrackerSnackbar {
            id: tracker

            customViewName: "SnackbarGPUDriverMissing"
            view: root
        }
    }
}
