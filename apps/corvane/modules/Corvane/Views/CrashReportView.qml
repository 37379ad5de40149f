import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The last run ended in a crash: how to tell the support about it, and a way
// on. Once the contact form was opened, "Continue" becomes the button to press.
PanelAppStateView {
    id: root

    property bool contactFormOpened: false

    logo.visible: true
    objectName: "CrashReportView"

    BaseAppStateErrorContent {
        id: content

        bottomPadding: DesignTokens.sizeSpacingMedium
        description.text: I18n.dTr("app_crash", "tr_app_crash_desc")
        objectName: "CrashReportView content"
        primaryButton.boldLabel: !root.contactFormOpened
        primaryButton.objectName: "CrashReportView contact support button"
        primaryButton.text: I18n.dTr("control", "tr_contact_support")
        primaryButton.type: root.contactFormOpened ? ComponentStyle.ButtonType.Base : ComponentStyle.ButtonType.Accent
        secondaryButton.boldLabel: root.contactFormOpened
        secondaryButton.objectName: "CrashReportView continue button"
        secondaryButton.text: I18n.dTr("control", "tr_continue")
        secondaryButton.type: root.contactFormOpened ? ComponentStyle.ButtonType.Accent : ComponentStyle.ButtonType.Base
        title.text: I18n.dTr("app_crash", "tr_app_crash_title")

        Connections {
            function onClicked() {
                ExternalLink.contactForm();
                root.contactFormOpened = true;
            }

            target: content.primaryButton
        }
        Connections {
            function onClicked() {
                if (App.crashReporter)
                    App.crashReporter.clearHasCrashReportFlag();
            }

            target: content.secondaryButton
        }
    }
}
