import QtQuick
import Zentra
import Corvane.Style
import Corvane.UIKit
import Corvane.Views.Stage
import ruzazu

// The stage's shared media in a window of its own, for another screen or a
// free size. The main window creates it while the pop-out setting is on and
// the stage is shown; every close switches the setting off, so the window
// stays away until the user pops the media out again. Its geometry and
// visibility are kept in settings of their own.
ZentraWindowBase {
    id: root

    color: app.color
    minimumHeight: Style.mediaWindowMinimumHeight
    minimumWidth: Style.mediaWindowMinimumWidth
    objectName: "MediaPopoutWindow"
    // A top-level window of its own, not one held by the window that loads
    // it: Qt counts a held window as active while its holder has the focus,
    // and an active window's alert() does nothing, so a share starting while
    // the user works in the main window would go unannounced. The loader (or
    // whoever creates the window inside an item) makes it held after its
    // properties are set, so the holder is dropped whenever one comes.
    transientParent: null
    // Plain text: the participant's name is outside text.
    title: I18n.dTr("media", "tr_popout_window_title") + " – "
           + (internal.selectedUser ? Utils.shownName(internal.selectedUser.name) : I18n.dTr("media", "tr_no_media_active"))
    visible: Platform.osWindows
    windowFlagStaysOnTop: Platform.deviceMobile
    windowUtils.windowGeometrySetting: app.settings.mediaWindowRect
    windowUtils.windowVisibilitySetting: app.settings.mediaWindowVisibility

    onClosing: app.settings.mediaWindowPoppedOut.value = false
    onTransientParentChanged: holder => {
        if (holder)
            root.transientParent = null;
    }

    QtObject {
        id: internal

        readonly property var selector: app.userMediaSelector
        readonly property var selectedUser: selector ? selector.selectedUser : null
        readonly property bool multiWindow: Platform.osSupportsMultiWindow

        onMultiWindowChanged: {
            if (!multiWindow)
                root.close();
        }
    }
    Connections {
        function onHidePopoutMediaView() {
            root.close();
        }
        function onRestoreAndRaiseMediaViewPopout() {
            root.windowUtils.restoreFromMinimized();
            root.raiseAndActivateWindow();
        }

        target: app
    }
    // Another participant starting to share asks for the user's attention.
    Connections {
        function onUserAdded(user) {
            if (user && !user.self)
                root.alert(4000);
        }

        ignoreUnknownSignals: true
        target: internal.selector ? internal.selector.model : null
    }
    Connections {
        function onSystemLockedChanged() {
            root.update();
        }

        target: App.systemUtilities
    }
    MediaView {
        anchors.fill: parent
        objectName: "MediaPopoutWindow media view"
        windowedMode: true
    }
}
