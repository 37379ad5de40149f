import QtQml

// The speaker view's participants: the own tile first where the setting "SpeakerViewSortSelfFirst" says so.
UserProxyModelStageVideo {
    selfAlwaysOnTop: app.settings ? app.settings.speakerViewSortSelfFirst.value === true : false
}
