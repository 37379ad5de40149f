import QtQuick
import QtTest
import Zentra

// The settings the library's wrappers fix: the shadow's radius and sample
// count from blur, capped per device class; cached outputs.
Item {
    id: root

    width: 200
    height: 200

    Rectangle {
        id: picture

        color: "steelblue"
        height: 40
        visible: false
        width: 40
    }

    DropShadow {
        id: shadow

        source: picture
    }
    ColorOverlay {
        id: overlay

        color: "red"
        source: picture
    }
    OpacityMask {
        id: opacityMask

        maskSource: picture
        source: picture
    }

    TestCase {
        name: "Wrappers"

        function cleanup() {
            Platform.forcedUIMode = Platform.UIModeAutomatic;
            shadow.blur = 0;
        }

        function test_shadowSamples_data() {
            return [
                { tag: "blur 8", blur: 8, radius: 8, samples: 17 },
                { tag: "blur 30 on a desktop", blur: 30, radius: 30, samples: 50 },
                { tag: "blur 30 on a phone", blur: 30, radius: 30, samples: 40, phone: true },
                { tag: "blur 2.25", blur: 2.25, radius: 2.25, samples: 5 },
                { tag: "blur 0", blur: 0, radius: 0, samples: 1 },
                { tag: "negative blur", blur: -4, radius: 0, samples: 1 },
                { tag: "blur not a number", blur: NaN, radius: 0, samples: 1 }
            ];
        }
        function test_shadowSamples(data) {
            if (data.phone)
                Platform.forcedUIMode = Platform.UIModePhone;
            compare(Platform.maxDropShadowBlurRadius, data.phone ? 40 : 50);
            shadow.blur = data.blur;
            compare(shadow.radius, data.radius);
            compare(shadow.samples, data.samples);
        }

        function test_fixedSettings() {
            verify(shadow.cached);
            verify(shadow.transparentBorder);
            verify(overlay.cached);
            verify(opacityMask.cached);
        }
    }
}
