import QtQuick
import Corvane.UIKit

// The invitation to a survey in the leave dialog. No survey is offered there
// (activeSurvey stays None), so the row stays hidden and emits nothing.
Column {
    id: root

    enum SurveyType {
        None,
        MeetingQuality,
        Audio,
        VirtualBackground
    }

    readonly property int activeSurvey: ListItemSurveyDisruptor.SurveyType.None

    signal clicked

    objectName: "ListItemSurveyDisruptor"
    visible: activeSurvey !== ListItemSurveyDisruptor.SurveyType.None && !!app.uiFeatureAccessManager
             && app.uiFeatureAccessManager.featureUserSurveyAvailable === true
    width: parent ? parent.width : 0
}
