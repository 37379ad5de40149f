import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The size of the plain blur's sharp centre, in percent. It follows the
// setting and stores a change once the move is complete.
ListItemAccordionSlider {
    id: root

    from: 40
    initialValue: Number(app.settings.faceVideoBlurSize.value)
    objectName: "ListItemBlurRadiusSlider"
    sliderAccessibleName: I18n.dTr("setting", "tr_background_blur_size")
    stepSize: 1
    suffix.text: "%"
    to: 100

    onChanged: value => {
        if (!root.slider.pressed)
            internal.store(value);
    }

    QtObject {
        id: internal

        function store(value) {
            if (Number(app.settings.faceVideoBlurSize.value) !== value)
                app.settings.faceVideoBlurSize.value = value;
        }
    }
    Connections {
        function onPressedChanged() {
            if (!root.slider.pressed)
                internal.store(root.slider.value);
        }

        target: root.slider
    }
    Connections {
        function onValueChanged() {
            const stored = Number(app.settings.faceVideoBlurSize.value);
            if (!root.slider.pressed && Number.isFinite(stored) && stored !== root.slider.value)
                root.setValue(stored);
        }

        target: app.settings.faceVideoBlurSize
    }
}
