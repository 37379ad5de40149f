import QtQuick
import QtQuick.Controls
import QtTest
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit

// The motion presets: one duration and the standard curve, following the
// tokens; the pop-up transitions.
TestCase {
    id: testCase

    name: "Motion"
    when: windowShown

    function cleanup() {
        DesignTokens.accessibleTheme = false;
    }

    Component { id: anchorAnimation; UIKit.AnchorAnimation {} }
    Component { id: colorAnimation; UIKit.ColorAnimation {} }
    Component { id: numberAnimation; UIKit.NumberAnimation {} }
    Component { id: opacityAnimator; UIKit.OpacityAnimator {} }
    Component { id: rotationAnimator; UIKit.RotationAnimator {} }
    Component { id: scaleAnimator; UIKit.ScaleAnimator {} }
    Component { id: xAnimator; UIKit.XAnimator {} }
    Component { id: yAnimator; UIKit.YAnimator {} }
    Component { id: overridden; UIKit.NumberAnimation { duration: 1234 } }

    // Each of them in the standard and in the accessible theme: a token change
    // reaches every preset at once.
    function test_presets() {
        const presets = [anchorAnimation, colorAnimation, numberAnimation, opacityAnimator, rotationAnimator,
                         scaleAnimator, xAnimator, yAnimator].map(c => createTemporaryObject(c, testCase));
        for (const accessible of [false, true]) {
            DesignTokens.accessibleTheme = accessible;
            for (const preset of presets) {
                compare(preset.duration, DesignTokens.timeDurationFast, String(preset));
                compare(preset.easing.type, Easing.BezierSpline, String(preset));
                compare(Array.from(preset.easing.bezierCurve), Array.from(Style.standardEasingCurve), String(preset));
            }
        }
        compare(presets[0].duration, 100, "the accessible theme's fast duration");
        compare(createTemporaryObject(overridden, testCase).duration, 1234, "a user's duration wins");
    }

    Component {
        id: popupComponent

        Popup {
            height: 50
            width: 50

            enter: UIKit.TransitionPopupEnter {}
            exit: UIKit.TransitionPopupExit {}
        }
    }

    function animationsOf(transition) {
        return [transition.__opacityAnimation, transition.__scaleAnimation];
    }

    function test_transitions_data() {
        return [
            { tag: "enter", transition: "enter", accessible: false, expected: [
                { property: "opacity", from: 0, to: 1, duration: "timeDurationNormal" },
                { property: "scale", from: 0.97, to: 1, duration: "timeDurationNormal" }] },
            { tag: "exit", transition: "exit", accessible: false, expected: [
                { property: "opacity", from: 1, to: 0, duration: "timeDurationFast" },
                { property: "scale", to: 0.97, duration: "timeDurationNormal" }] },
            { tag: "exit, accessible", transition: "exit", accessible: true, expected: [
                { property: "opacity", from: 1, to: 0, duration: "timeDurationFast" },
                { property: "scale", to: 0.97, duration: "timeDurationNormal" }] }
        ];
    }

    function test_transitions(data) {
        DesignTokens.accessibleTheme = data.accessible;
        const popup = createTemporaryObject(popupComponent, testCase);
        const animations = animationsOf(popup[data.transition]);
        for (let i = 0; i < 2; ++i) {
            const e = data.expected[i];
            compare(animations[i].property, e.property);
            if (e.from !== undefined)
                compare(animations[i].from, e.from, e.property);
            compare(animations[i].to, e.to, e.property);
            compare(animations[i].duration, DesignTokens[e.duration], e.property);
            compare(animations[i].easing.type, Easing.BezierSpline, e.property);
        }
    }

    // A real pop-up ends open at full size and closes invisible.
    function test_popup_opens_and_closes() {
        const popup = createTemporaryObject(popupComponent, testCase);
        popup.open();
        tryCompare(popup, "opened", true, 5000);
        compare(popup.opacity, 1);
        compare(popup.scale, 1);
        popup.close();
        tryCompare(popup, "visible", false, 5000);
    }
}
