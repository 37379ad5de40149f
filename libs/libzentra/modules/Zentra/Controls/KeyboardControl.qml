import QtQuick
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import Zentra.Utils

// The library's key model. Interact, back and menu keys act once per press
// (auto-repeats are ignored); arrow keys move focus through FocusTool in the
// navigation direction, and an arrow that moved nothing stays unaccepted so an
// outer control may take it.
Item {
    id: root

    enum KeyboardNavigationDirection {
        None = 0,
        Vertical = 1,
        Horizontal = 2,
        Any = 3
    }

    property bool activeFocusOnKeyboardNav: false
    readonly property int effectiveKeyboardNavigationDirection: ZentraAccessibility.forceQtFocusChainNavigation && keyboardNavigationDirection !== KeyboardControl.None
                                                                ? KeyboardControl.Any : keyboardNavigationDirection
    readonly property bool effectiveUseQtFocusChainNavigation: useQtFocusChainNavigation || ZentraAccessibility.forceQtFocusChainNavigation
    property bool keyboardInteractionEnabled: true
    property bool keyboardNavigationIgnoreEmpty: false
    property bool keyboardNavigationIncludeTarget: false
    property int keyboardNavigationDirection: KeyboardControl.None
    property Item keyboardNavigationTarget: root
    property bool keyboardWrapAroundDesired: false
    property bool useQtFocusChainNavigation: false
    readonly property ZentraWindow zentraWindow: Window.window instanceof ZentraWindow ? Window.window : null

    signal horizontalNavKeyPressed(var event)
    signal keyBackPressed(var event)
    signal keyDownPressed(var event)
    signal keyInteractPressed(var event)
    signal keyLeftPressed(var event)
    signal keyMenuPressed(var event)
    signal keyRightPressed(var event)
    signal keyUpPressed(var event)
    signal navigateHorizontal(var event, int offset)
    signal navigateVertical(var event, int offset)
    signal verticalNavKeyPressed(var event)

    // What a screen reader's press or toggle does: the interact key.
    function a11yInteraction() {
        if (keyboardInteractionEnabled)
            keyInteractPressed(null);
    }

    // Processes |event| as if it had been pressed on this item.
    function injectKeyInput(event) {
        internal.processKeyInput(event);
    }

    Accessible.ignored: !keyboardInteractionEnabled || !enabled || !visible || DialogCheck.isBehindDialog || Accessible.name === ""
    Accessible.role: Accessible.ignored ? Accessible.NoRole : Accessible.Button
    Keys.enabled: keyboardInteractionEnabled
    activeFocusOnTab: false

    Accessible.onPressAction: a11yInteraction()
    Accessible.onToggleAction: a11yInteraction()
    Keys.onPressed: event => internal.processKeyInput(event)

    QtObject {
        id: internal

        // The last map FocusTool returned, for the at-start rule of focusPrevious.
        property var lastNavigationResult: null

        function debug(step, event, verbose) {
            if (!ZentraDebug.debugKeyboardControl || (verbose && !ZentraDebug.debugKeyboardControlVerbose))
                return;
            console.log("KEYCTRL", step, root.effectiveUseQtFocusChainNavigation ? "TC" : "FT", root.objectName, root, "Key:", event ? event.key : "",
                        JSON.stringify(event ? {
                                                   "key": event.key,
                                                   "modifiers": event.modifiers,
                                                   "isAutoRepeat": event.isAutoRepeat,
                                                   "accepted": event.accepted
                                               } : null));
        }

        function focusNext() {
            if (!root.zentraWindow) {
                console.error("unable to access parent window: expected ZentraWindow type for focusNext functionality");
                return false;
            }
            return navigate(true);
        }

        function focusPrevious() {
            if (!root.zentraWindow) {
                console.error("unable to access parent window: expected ZentraWindow type for focusPrev functionality");
                return false;
            }
            // The last move reached the start: this press is left to others, the next moves again.
            if (lastNavigationResult && lastNavigationResult.atStart) {
                lastNavigationResult = null;
                return false;
            }
            return navigate(false);
        }

        function navigate(forward) {
            let result;
            if (root.effectiveUseQtFocusChainNavigation) {
                const current = root.zentraWindow.activeFocusItem;
                result = forward ? FocusTool.focusNextInFocusChain(current) : FocusTool.focusPrevInFocusChain(current);
            } else {
                result = forward
                        ? FocusTool.focusNext(root.keyboardNavigationTarget, root.keyboardWrapAroundDesired, root.keyboardNavigationIncludeTarget, root.keyboardNavigationIgnoreEmpty)
                        : FocusTool.focusPrev(root.keyboardNavigationTarget, root.keyboardWrapAroundDesired, root.keyboardNavigationIncludeTarget, root.keyboardNavigationIgnoreEmpty);
            }
            lastNavigationResult = result;
            return !!result && !!result.focusSuccessful;
        }

        function processKeyInput(event) {
            if (!event)
                return;
            const key = event.key;
            const direction = root.effectiveKeyboardNavigationDirection;
            const vertical = direction === KeyboardControl.Vertical || direction === KeyboardControl.Any;
            const horizontal = direction === KeyboardControl.Horizontal || direction === KeyboardControl.Any;
            // Whoever handles a signal below accepts the event.
            event.accepted = false;
            debug("processKeyInput", event, true);
            if (!event.isAutoRepeat) {
                if (ZentraAccessibility.keyInteract.indexOf(key) !== -1) {
                    debug("interact", event, false);
                    root.keyInteractPressed(event);
                    return;
                }
                if (ZentraAccessibility.keyBack.indexOf(key) !== -1) {
                    debug("back", event, false);
                    root.keyBackPressed(event);
                    return;
                }
                if (ZentraAccessibility.keyMenu.indexOf(key) !== -1) {
                    debug("menu", event, false);
                    root.keyMenuPressed(event);
                    return;
                }
            }
            if (ZentraAccessibility.keyUp.indexOf(key) !== -1) {
                debug("key-up", event, true);
                root.keyUpPressed(event);
                root.verticalNavKeyPressed(event);
                if (vertical) {
                    debug("nav-up", event, false);
                    event.accepted = focusPrevious();
                    root.navigateVertical(event, -1);
                }
            } else if (ZentraAccessibility.keyDown.indexOf(key) !== -1) {
                debug("key-down", event, true);
                root.keyDownPressed(event);
                root.verticalNavKeyPressed(event);
                if (vertical) {
                    debug("nav-down", event, false);
                    event.accepted = focusNext();
                    root.navigateVertical(event, 1);
                }
            } else if (ZentraAccessibility.keyLeft.indexOf(key) !== -1) {
                debug("key-left", event, true);
                root.keyLeftPressed(event);
                root.horizontalNavKeyPressed(event);
                if (horizontal) {
                    debug("nav-left", event, false);
                    event.accepted = focusPrevious();
                    root.navigateHorizontal(event, -1);
                }
            } else if (ZentraAccessibility.keyRight.indexOf(key) !== -1) {
                debug("key-right", event, true);
                root.keyRightPressed(event);
                root.horizontalNavKeyPressed(event);
                if (horizontal) {
                    debug("nav-right", event, false);
                    event.accepted = focusNext();
                    root.navigateHorizontal(event, 1);
                }
            }
        }
    }

    ScrollToHelper {
        target: root
    }
}
