import QtQuick
import Zentra

// A navigation stack over the views declared inside it: exactly the current
// view is shown, activated (where it has an `active` property) and focused.
// Views that are not on the stack are never touched. The back key pops one view
// unless the stack is at its root.
BasePushView {
    id: root

    readonly property bool atRoot: internal.currentIndex === 0
    readonly property int currentIndex: internal.currentIndex
    readonly property Item currentView: internal.viewAt(internal.currentIndex)
    property bool popWhenBackKeyPressed: true
    property Item rootView: null
    // Bottom first. Pushing a new view and popping the top one change the list
    // in place; a pop to a given view assigns the cut-down list.
    property var views: [rootView]

    // Appends |view| and shows it, or, when it is on the stack already, moves
    // to it without cutting the list.
    function push(view, animated = true) {
        if (!internal.liveItem(view) || !Array.isArray(views))
            return;
        const index = internal.indexOf(view);
        if (index === -1) {
            views.push(view);
            internal.setIndex(views.length - 1);
        } else if (index !== internal.currentIndex) {
            internal.setIndex(index);
        } else {
            return;
        }
        if (animated)
            animate(true);
    }

    // Without |view|, drops the top entry and shows the one below the current
    // view; with it, shows |view| and drops every entry above it. Returns the
    // view shown afterwards, or nothing when |view| is not on the stack or is
    // the current one. A stack of one view stays as it is.
    function pop(view = null, animated = true) {
        if (internal.length() > 1) {
            if (view) {
                const index = internal.liveItem(view) ? internal.indexOf(view) : -1;
                if (index === -1 || index === internal.currentIndex)
                    return undefined;
                internal.setIndex(index);
                views = views.slice(0, index + 1);
            } else {
                // An empty slot below (a view destroyed since) changes nothing.
                if (!internal.setIndex(internal.currentIndex - 1))
                    return currentView;
                views.pop();
            }
            if (animated)
                animate(false);
        }
        return currentView;
    }

    // Back to |view| if it is on the stack, else forward to it.
    function go(view, animated = true) {
        if (!internal.liveItem(view))
            return;
        if (internal.indexOf(view) !== -1)
            pop(view, animated);
        else
            push(view, animated);
    }

    function popToRoot(animated = false) {
        go(rootView, animated);
    }

    implicitHeight: currentView ? currentView.height : 0
    implicitWidth: parent ? parent.width : 0

    Component.onCompleted: internal.setIndex(0)
    onKeyBackPressed: event => {
        if (!root.popWhenBackKeyPressed || root.atRoot) {
            event.accepted = false;
            return;
        }
        root.pop();
        event.accepted = true;
    }

    QtObject {
        id: internal

        property int currentIndex: 0

        function indexOf(view) {
            return Array.isArray(root.views) ? root.views.indexOf(view) : -1;
        }

        function length() {
            return Array.isArray(root.views) ? root.views.length : 0;
        }

        // |value| when it is an item that still exists, else null. (A list
        // entry whose item was destroyed since throws on every test of its type.)
        function liveItem(value) {
            try {
                return value instanceof Item ? value : null;
            } catch (error) {
                return null;
            }
        }

        function viewAt(index) {
            return index >= 0 && index < length() ? liveItem(root.views[index]) : null;
        }

        // The one place where the shown view changes. The order matters: the
        // old view is hidden and deactivated before the new one is shown and
        // activated, and focus is placed before the index moves. False when
        // the slot is empty, which changes nothing.
        function setIndex(nextIndex) {
            const index = Math.max(0, Math.min(nextIndex, length() - 1));
            const current = viewAt(currentIndex);
            const next = viewAt(index);
            if (!next)
                return false;
            if (current) {
                current.visible = false;
                if (current.hasOwnProperty("active"))
                    current.active = false;
            }
            next.visible = true;
            if (next.hasOwnProperty("active"))
                next.active = true;
            if (next.autoFocusAllowed === true && typeof next.focusFirstInContent === "function")
                next.focusFirstInContent();
            else
                FocusTool.autoFocusFirst(next);
            currentIndex = index;
            return true;
        }
    }
}
