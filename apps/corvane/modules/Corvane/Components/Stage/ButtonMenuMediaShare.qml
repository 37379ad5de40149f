import QtQuick
import Corvane
import Corvane.Components.Stage.MediaShare

// The content sharing button with the media share menu below it, made when it
// opens and dropped once it has closed. The window's toggleMediaShareContextMenu
// opens and closes the menu too. When sharing stops being possible (a coffee
// break, a withdrawn right) a running share stops and the menu closes.
ButtonMenuMediaShareBase {
    id: root

    readonly property ContextMenuMediaShare contextMenu: menuLoader.item as ContextMenuMediaShare
    readonly property alias contextMenuLoader: menuLoader

    function toggleMenu() {
        if (contextMenu && contextMenu.isOpen && !contextMenu.isAboutToHide) {
            contextMenu.close();
            return;
        }
        menuLoader.active = true;
        if (contextMenu)
            contextMenu.open();
    }

    menuOpen: !!contextMenu && contextMenu.isOpen

    Keys.onMenuPressed: toggleMenu()
    onButtonEnabledChanged: {
        if (buttonEnabled)
            return;
        if (app.video && app.video.mediaShareInputEnabled)
            app.video.stopMediaInput();
        if (contextMenu)
            contextMenu.close();
    }
    onClicked: toggleMenu()

    Loader {
        id: menuLoader

        active: false

        sourceComponent: ContextMenuMediaShare {
            id: menu

            objectName: "ButtonMenuMediaShare menu"
            primaryAttachedTarget: root.button

            Connections {
                function onClosed() {
                    menuLoader.active = false;
                }

                target: menu.popup
            }
        }
    }
    Connections {
        function onToggleMediaShareContextMenu() {
            root.toggleMenu();
        }

        ignoreUnknownSignals: true
        target: typeof app !== "undefined" ? app : null
    }
}
