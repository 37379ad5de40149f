import QtQuick
import QtTest
import ruzazu 1.0

TestCase {
    name: "AppSingleton"

    function test_theApplicationIsReachableWithItsShellObjects() {
        verify(App !== null)
        verify(App.appState !== null)
        verify(App.accessibilityManager !== null)
        verify(App.screenOrientationManager !== null)
        compare(App.languageChangeMarker, "")
        // The state machine's names resolve on the type and on the object.
        verify(App.appState.state >= AppState.StateLaunch)
        verify(App.appState.state <= AppState.StateQuitting)
    }

    function test_theUtilitiesAnswerFromQml() {
        compare(App.copyDirectJoinUrlToClipboard(), false)
        compare(App.copyCurrentUserJoinUrlToClipboard(), false)
        App.updateServiceUrlFromClipboard()
        // Not in a room: nothing to copy.
        compare(App.copyAttendanceListToClipboard(), false)
        compare(App.resolveSubroomName(null, "Main hall"), "")
        const position = App.globalMousePos()
        verify(position.x !== undefined && position.y !== undefined)
    }
}
