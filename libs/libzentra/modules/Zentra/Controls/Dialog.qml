import QtQuick
import QtQuick.Controls as QQC
import QtQuick.Templates as QQT
import Zentra
import Zentra.Accessibility
import Zentra.Controls

// A pop-up panel over the window's overlay: modal with a dimming behind it,
// closed by the back key and by a release outside it, placed by its
// DialogBehavior, counted in the window's dialogs while it shows (so that what
// lies beneath reads DialogCheck.isBehindDialog), focusing its panel's first
// control when opened and giving focus back on closing unless the application
// changed its view meanwhile. The dialog item itself fills its parent.
Item {
    id: root

    property Animation animatorOverlayOpacity: NumberAnimation {}
    property bool applyFontScaleFactorToPreferredWidth: true
    property bool autoFocusPanelWhenOpened: true
    readonly property alias behavior: behaviorObject
    property real bottomSheetPadding: 0
    property bool closeOnBackKey: true
    property color colorOverlay: Qt.rgba(0, 0, 0, 0.65)
    default property alias contentColumn: panelItem.contentColumn
    // A font scale below 1 (or none at all) leaves the width as it is.
    readonly property real effectivePreferredWidth: applyFontScaleFactorToPreferredWidth && SystemFont.fontScaleFactor > 1
                                                    ? preferredWidth * SystemFont.fontScaleFactor : preferredWidth
    property real extraVerticalOffset: 0
    property alias footer: panelItem.footer
    property alias header: panelItem.header
    readonly property bool isAboutToHide: internal.isAboutToHide
    readonly property bool isAboutToShow: internal.isAboutToShow
    readonly property bool isOpen: internal.isOpen
    property real leftRightMargin: 0
    property real maximumWidth: Infinity
    readonly property Item overlay: QQC.Overlay.overlay
    readonly property real overlayHeight: overlay ? overlay.height : 0
    readonly property real overlayWidth: overlay ? overlay.width : 0
    readonly property alias panel: panelItem
    readonly property alias popup: popupItem
    // (Never below 0, so that a window smaller than the margins gives an empty
    // pop-up rather than one of negative size.)
    readonly property real popupMaxHeight: Math.max(0, overlayHeight - 2 * internal.popupMargin - 2 * topBottomMargin - extraVerticalOffset
                                                    - internal.safeArea.marginTop - internal.safeArea.marginBottom)
    readonly property real popupMaxWidth: Math.max(0, Math.min(maximumWidth, overlayWidth - 2 * internal.popupMargin - 2 * leftRightMargin
                                                               - internal.safeArea.marginLeft - internal.safeArea.marginRight))
    property real preferredWidth: 280
    property bool refocusPreviousFocusItemOnClose: true
    readonly property bool squeezedHorizontally: effectivePreferredWidth > popupMaxWidth
    property alias title: panelItem.title
    property real topBottomMargin: 0

    signal openCompleted

    anchors.fill: parent

    // The panel becomes the pop-up's content once both exist. The pop-up takes in
    // only a content item without a parent; declared here, the panel has the
    // dialog item as its parent until then.
    Component.onCompleted: {
        panelItem.parent = null;
        popupItem.contentItem = panelItem;
    }

    QtObject {
        id: internal

        readonly property bool active: isAboutToShow || isOpen
        property bool isAboutToHide: false
        property bool isAboutToShow: false
        property bool isOpen: false
        readonly property real popupMargin: Math.max(0, popupItem.margins)
        // What had focus, and in which view, when the dialog opened.
        property Item previousFocusItem: null
        property int previousViewState: 0
        readonly property var safeArea: Platform.mobileDeviceUtils.safeArea
    }

    DialogBehavior {
        id: behaviorObject

        attached.overlayHorizontalMargin: root.leftRightMargin
        attached.overlayVerticalMargin: root.topBottomMargin
        attached.target: root
        bottomSheetPadding: root.bottomSheetPadding
        enabled: internal.active
        overlay: root.overlay
        panel: panelItem
        popoutTopCenteredYOffset: root.topBottomMargin
        popup: popupItem
    }

    QQT.Popup {
        id: popupItem

        closePolicy: QQT.Popup.CloseOnReleaseOutside
        height: panelItem.implicitHeight
        margins: 0
        modal: true
        padding: 0
        width: Math.round(Math.min(root.popupMaxWidth, root.effectivePreferredWidth))

        QQT.Overlay.modal: Rectangle {
            color: root.colorOverlay

            Behavior on opacity {
                animation: root.animatorOverlayOpacity
            }
        }

        onAboutToHide: {
            internal.isAboutToShow = false;
            internal.isAboutToHide = true;
        }
        onAboutToShow: {
            internal.isAboutToHide = false;
            internal.isAboutToShow = true;
        }
        onClosed: {
            // Closed by the toolkit because its parent went away.
            if (!popupItem.parent)
                windowRestorer.restart();
            internal.isOpen = false;
            internal.isAboutToHide = false;
            const previous = internal.previousFocusItem;
            internal.previousFocusItem = null;
            if (root.refocusPreviousFocusItemOnClose && previous && ZentraViewState.state === internal.previousViewState)
                Utils.forceActiveFocusWithLastReason(previous);
        }
        onOpened: {
            const window = root.Window.window;
            internal.previousFocusItem = window ? window.activeFocusItem : null;
            internal.previousViewState = ZentraViewState.state;
            if (root.autoFocusPanelWhenOpened)
                FocusTool.autoFocusFirst(panelItem);
            internal.isOpen = true;
            internal.isAboutToShow = false;
            root.openCompleted();
        }
    }

    Panel {
        id: panelItem

        Accessible.description: ZentraAccessibility.i18n.tr_press_to_close_dialog
        Accessible.ignored: !visible
        Accessible.name: ZentraAccessibility.i18n.dialogTitle(title)
        Accessible.role: Accessible.Dialog
        autoSizeHeight: true
        enabled: internal.active || root.isAboutToHide
        maximumAutoHeight: root.popupMaxHeight
        visible: enabled

        onKeyBackPressed: event => {
            if (!root.closeOnBackKey)
                return;
            event.accepted = true;
            popupItem.close();
        }
    }

    // When the pop-up's parent is destroyed while it shows, the toolkit closes it
    // and gives it back its parent from inside that change, which leaves it
    // without a window: it could not open again. Once that change is over it
    // takes the dialog item as its parent anew.
    Timer {
        id: windowRestorer

        interval: 0

        onTriggered: {
            popupItem.parent = null;
            popupItem.parent = root;
        }
    }

    // Counts the dialog in its window while it shows; outside the window
    // otherwise, which takes it out of the count at once.
    DialogRefCounter {
        item: panelItem
        parent: internal.active ? panelItem : null
    }
}
