import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// "Surveys": the virtual-background survey, where the new backgrounds are
// available, and the audio quality survey, each opened in the browser.
ListItemAccordion {
    id: root

    icon.name: Icons.iconQuestionAnswer
    objectName: "ListItemUserSurveys"
    text: I18n.dTr("setting", "tr_user_surveys")
    visible: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureUserSurveyAvailable === true
    width: parent ? parent.width : 0

    SurveyRow {
        description: I18n.dTr("setting", "tr_virtual_background_survey_description")
        iconName: Icons.iconBackgroundBlur
        objectName: "ListItemUserSurveyVirtualBackground"
        text: I18n.dTr("setting", "tr_virtual_background_survey")
        visible: !!app.video && !!app.video.faceVideoVirtualBackground
                 && app.video.faceVideoVirtualBackground.nextGenBackgroundBlurAvailable === true

        onClicked: app.userSurvey.openVirtualBackgroundSurvey()
    }
    SurveyRow {
        description: I18n.dTr("setting", "tr_audio_survey_description")
        iconName: Icons.iconMicrophoneSpeaker
        objectName: "ListItemUserSurveyAudio"
        text: I18n.dTr("setting", "tr_audio_survey")

        onClicked: app.userSurvey.openAudioQualitySurvey()
    }

    component SurveyRow: ListItemAccordionTwoLine {
        id: surveyRow

        property string iconName: ""

        contentLeftMargin: 0
        interactive: true
        isLinkToExternal: true
        width: parent ? parent.width : 0

        primary.children: IconListItem {
            anchors.centerIn: parent
            name: surveyRow.iconName
        }
        secondary.children: IconListItem {
            anchors.verticalCenter: parent.verticalCenter
            name: Icons.iconOpenInNew
        }
    }
}
