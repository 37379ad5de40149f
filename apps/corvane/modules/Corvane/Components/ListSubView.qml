import QtQuick
import Zentra
import Zentra.Accessibility
import Corvane.Analytics
import Corvane.Style.Tokens

// One page of a page stack: a header with a back button and the centred
// title, the body, an optional footer and a usage event per showing. The page
// is an empty shell until its stack makes it current (`active`); then header,
// body and footer are made, and leaving the page destroys them again, so a page
// shown anew starts fresh. The page never pops itself: the back button and the
// back key (held down: once) emit goBack, and its owner decides.
Loader {
    id: root

    property bool autoFocusAllowed: true
    property bool autoSizeHeight: false
    default property Component content: null
    // The body and the footer while the page is active, else null.
    readonly property Item contentItem: internal.body ? internal.body.item as Item : null
    property Component footer: null
    readonly property Item footerItem: internal.footer ? internal.footer.item as Item : null
    property bool isRootView: false
    // (The largest finite number.)
    property real maxAutoHeight: 1.7976931348623157e308
    property real preferredHeaderHeight: DesignTokens.sizeHeightListItemMedium
    property bool showDivider: title !== ""
    property bool showFooter: footer !== null
    property bool showHeader: true
    property bool showTitleInHeader: true
    property string title: ""

    signal goBack

    // Moves the focus to the first focusable item of the body; nothing while
    // the page is not loaded.
    // A body without a focusable item leaves the focus on the page itself, so
    // that the back key still reaches it.
    function focusFirstInContent() {
        if (!internal.structure)
            return;
        const structure = internal.structure;
        structure.focusFirstInContent();
        for (let item = structure.Window.activeFocusItem; item; item = item.parent) {
            if (item === structure)
                return;
        }
        structure.forceActiveFocus();
    }

    active: false
    height: autoSizeHeight ? (internal.structure ? internal.structure.implicitHeight : 0) : (parent ? parent.height : 0)
    visible: false
    width: parent ? parent.width : 0

    sourceComponent: BaseContentStructure {
        id: structure

        autoSizeHeight: root.autoSizeHeight
        focus: true
        maximumAutoHeight: root.maxAutoHeight

        Component.onCompleted: {
            internal.structure = structure;
            internal.body = bodyLoader;
            internal.footer = footerLoader;
        }
        Component.onDestruction: {
            if (internal.structure !== structure)
                return;
            internal.structure = null;
            internal.body = null;
            internal.footer = null;
        }

        Keys.onPressed: event => {
            if (!root.visible || event.isAutoRepeat || ZentraAccessibility.keyBack.indexOf(event.key) === -1)
                return;
            event.accepted = true;
            root.goBack();
        }
        header: ListItemTitleStackSubView {
            buttonBack.objectName: "ListSubView back button"
            buttonBack.visible: !root.isRootView
            centeredTitle: true
            objectName: "ListSubView header"
            preferredHeight: root.preferredHeaderHeight
            showDivider: root.showDivider
            text: root.showTitleInHeader ? root.title : ""
            visible: root.showHeader
            width: parent ? parent.width : 0

            onGoBack: root.goBack()
        }
        footer: Loader {
            id: footerLoader

            active: root.showFooter
            height: item ? (item as Item).implicitHeight : 0
            sourceComponent: root.footer
            visible: root.showFooter
            width: parent ? parent.width : 0
        }

        // Rows scrolled or slid past the body's edges are cut there, not drawn over header and footer.
        Loader {
            id: bodyLoader

            clip: true
            height: root.autoSizeHeight && item ? Math.min((item as Item).implicitHeight, structure.maximumContentHeight)
                                                : structure.maximumContentHeight
            sourceComponent: root.content
            width: parent ? parent.width : 0

            // The loader sizes its body only when its own size changes; a body
            // that takes the height of its rows (a row column) would outgrow the
            // page when a row grows, an opened section, and could no longer be
            // scrolled to its end. It is held to the loader's height instead.
            onLoaded: (item as Item).height = Qt.binding(() => bodyLoader.height)
        }
        AnalyticsTracker {
            enabled: typeof app !== "undefined" && !!app && !!app.analytics && app.analytics.appUsageEventsEnabled === true
            trackAsEvent: true
            view: root
        }
    }
    // The parts of the page while it is active.
    QtObject {
        id: internal

        property Loader body: null
        property Loader footer: null
        property BaseContentStructure structure: null
    }
}
