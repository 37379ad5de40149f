import QtQuick
import QtQuick.Templates as QQT
import Zentra
import Zentra.Controls

// Where a dialog's pop-up goes. The style comes from the device class (the
// desktop's, replaced on tablets and phones by their own); the first rule of
// the placement that applies sets the pop-up's parent, modality, position and,
// for the full-screen and bottom-sheet styles, its size. In the attached style
// a positioner keeps the pop-up beside attached.target, following it every
// 16 ms while enabled.
Object {
    id: root

    enum DialogStyle {
        Attached = 0,
        PopupCentered = 1,
        PopupCenteredTop = 2,
        Fullscreen = 3,
        BottomSheet = 4
    }

    readonly property DialogStyleAttached attached: DialogStyleAttached {}
    readonly property real attachedTargetHeight: currentStyle === DialogBehavior.Attached && attached.target ? attached.target.height : 0
    property real bottomSheetPadding: 0
    readonly property int currentStyle: Platform.devicePhone ? preferredStylePhone : Platform.deviceTablet ? preferredStyleTablet : preferredStyleDesktop
    property bool enabled: true
    property Item overlay: null
    property Item panel: null
    // The rule that placed the pop-up last ("" while disabled).
    readonly property string placementRule: placement.state
    property QQT.Popup popup: null
    property real popoutTopCenteredYOffset: 0
    property int preferredStyleDesktop: DialogBehavior.PopupCentered
    property int preferredStylePhone: preferredStyleTablet
    property int preferredStyleTablet: preferredStyleDesktop

    QtObject {
        id: internal

        readonly property real margin: root.popup ? Math.max(0, root.popup.margins) : 0
        readonly property real overlayHeight: root.overlay ? root.overlay.height : 0
        readonly property real overlayWidth: root.overlay ? root.overlay.width : 0
        readonly property real popupHeight: root.popup ? root.popup.height : 0
        readonly property real popupWidth: root.popup ? root.popup.width : 0
        readonly property var safeArea: Platform.mobileDeviceUtils.safeArea
    }

    // Keeps the pop-up beside its target (relative to it): on changes of the
    // overlay's or the pop-up's size, of the target or its offset, and every
    // 16 ms, so that it follows a target that moves.
    QtObject {
        id: positioner

        readonly property bool active: root.enabled && root.currentStyle === DialogBehavior.Attached && !!root.overlay && !!root.popup
        property real offsetX: 0
        property real offsetY: 0
        readonly property Item target: root.attached.target
        readonly property point targetOffset: root.attached.targetOffset

        // The offset along one axis from the target's scene coordinate s, the
        // margin m, the point o (point mode), the target's size t, the pop-up's
        // size p, the overlay's size size, its margin g, the preference and
        // the strategy.
        function axisOffset(s, m, o, t, p, size, g, preference, strategy) {
            const pointMode = root.attached.pointMode;
            const near = pointMode ? o : t;
            const half = pointMode ? o : t / 2;
            const minFits = s + (near - p - m) > g;
            const maxFits = s + m + (pointMode ? o : 0) + p < size - g;
            const centreStart = s + half - p / 2;
            const centreFits = centreStart >= 0 && centreStart + p <= size;
            let side;
            if (strategy === DialogStyleAttached.Push) {
                side = preference;
            } else if (preference === DialogStyleAttached.LeftOrTop && minFits) {
                side = DialogStyleAttached.LeftOrTop;
            } else if (preference === DialogStyleAttached.RightOrBottom && maxFits) {
                side = DialogStyleAttached.RightOrBottom;
            } else if (preference === DialogStyleAttached.Center && centreFits) {
                side = DialogStyleAttached.Center;
            } else if (maxFits) {
                side = DialogStyleAttached.RightOrBottom;
            } else if (minFits) {
                side = DialogStyleAttached.LeftOrTop;
            } else {
                side = DialogStyleAttached.Center;
            }
            let l;
            if (side === DialogStyleAttached.LeftOrTop) {
                l = near - p - m;
                l += Math.max(0, -(s + l - g));
            } else if (side === DialogStyleAttached.RightOrBottom) {
                l = m + (pointMode ? o : 0);
                l -= Math.max(0, s + l + p + g - size);
            } else {
                l = half - p / 2;
                const start = s + l;
                l += (Math.max(start, g) - start) - ((start + p) - Math.min(start + p, size - g));
            }
            return l;
        }

        function update() {

            if (!active)
                return;
            const settings = root.attached;
            const target = settings.target;
            if (!target) {
                positioner.offsetX = 0;
                positioner.offsetY = 0;
                return;
            }
            const scene = target.mapToItem(null, 0, 0);
            const sx = Math.round(scene.x);
            const sy = Math.round(scene.y);
            const ox = settings.pointMode ? Math.round(settings.targetOffset.x * target.width) : 0;
            const oy = settings.pointMode ? Math.round(settings.targetOffset.y * target.height) : 0;
            positioner.offsetX = axisOffset(sx, settings.horizontalMargin, ox, target.width, internal.popupWidth, internal.overlayWidth,
                                 settings.overlayHorizontalMargin, settings.horizontalPreference, settings.horizontalStrategy);
            positioner.offsetY = axisOffset(sy, settings.verticalMargin, oy, target.height, internal.popupHeight, internal.overlayHeight,
                                 settings.overlayVerticalMargin, settings.verticalPreference, settings.verticalStrategy);
        }

        onActiveChanged: update()
        onTargetChanged: update()
        onTargetOffsetChanged: update()
    }

    Connections {
        function onHeightChanged() {
            positioner.update();
        }

        function onWidthChanged() {
            positioner.update();
        }

        enabled: positioner.active
        target: root.overlay
    }

    Connections {
        function onHeightChanged() {
            positioner.update();
        }

        function onWidthChanged() {
            positioner.update();
        }

        enabled: positioner.active
        target: root.popup
    }

    Timer {
        interval: 16
        repeat: true
        running: positioner.active && !!root.attached.target && root.popup.visible
        triggeredOnStart: true

        onTriggered: positioner.update()
    }

    // The placement rules, the first that applies.
    StateGroup {
        id: placement

        states: [
            State {
                name: "catch_invalid"
                when: root.enabled && (!root.overlay || !root.popup)
            },
            State {
                name: "fullscreen"
                when: root.enabled && root.currentStyle === DialogBehavior.Fullscreen

                PropertyChanges {
                    height: internal.overlayHeight
                    modal: true
                    parent: root.overlay
                    target: root.popup
                    width: internal.overlayWidth
                    x: 0
                    y: 0
                }
                PropertyChanges {
                    radius: 0
                    target: root.panel
                }
            },
            State {
                name: "popup_centered"
                when: root.enabled && root.currentStyle === DialogBehavior.PopupCentered

                PropertyChanges {
                    modal: true
                    parent: root.overlay
                    target: root.popup
                    x: Math.round((internal.overlayWidth - internal.popupWidth) / 2)
                    y: Math.round((internal.overlayHeight - internal.popupHeight) / 2)
                }
            },
            State {
                name: "popup_centered_top"
                when: root.enabled && root.currentStyle === DialogBehavior.PopupCenteredTop

                PropertyChanges {
                    modal: true
                    parent: root.overlay
                    target: root.popup
                    x: Math.round((internal.overlayWidth - internal.popupWidth) / 2)
                    y: root.popoutTopCenteredYOffset + internal.safeArea.marginTop
                }
            },
            State {
                name: "bottom_sheet"
                when: root.enabled && root.currentStyle === DialogBehavior.BottomSheet

                PropertyChanges {
                    modal: true
                    parent: root.overlay
                    target: root.popup
                    width: internal.overlayWidth - internal.safeArea.marginLeft - internal.safeArea.marginRight - 2 * root.bottomSheetPadding
                    x: Math.round((internal.overlayWidth - internal.popupWidth) / 2)
                    y: Math.round(internal.overlayHeight - internal.popupHeight) - internal.margin - internal.safeArea.marginBottom
                       - (internal.safeArea.marginBottom === 0 ? root.bottomSheetPadding : 0)
                }
            },
            State {
                name: "attached"
                when: root.enabled && root.currentStyle === DialogBehavior.Attached

                // Without a target (none set, or it went away) the pop-up stays in
                // the window, on the overlay, at the offsets (0, 0).
                PropertyChanges {
                    parent: root.attached.target ? root.attached.target : root.overlay
                    target: root.popup
                    x: positioner.offsetX
                    y: positioner.offsetY
                }
            }
        ]
    }
}
