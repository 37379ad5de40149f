import QtQuick
import QtTest
import Zentra

// The control gradient's stops and the divider's geometry.
Item {
    id: root

    width: 200
    height: 100

    Rectangle {
        id: control

        color: "#3060a0"
        height: 40
        width: 120

        gradient: GradientControlBackground {
            id: background

            color: control.color
        }
    }

    Component {
        id: dividerComponent

        Divider {}
    }

    TestCase {
        name: "Backgrounds"

        function cleanup() {
            ZentraConfig.disableGradientEffects = false;
            background.enabled = true;
            background.strength = 1.08;
        }

        function test_gradient_data() {
            return [
                { tag: "defaults", end: Qt.lighter("#3060a0", 1.08) },
                { tag: "not enabled", enabled: false, end: "#3060a0" },
                { tag: "gradient effects off", disable: true, end: "#3060a0" },
                { tag: "strength 1", strength: 1, end: "#3060a0" },
                { tag: "strength 1.5", strength: 1.5, end: Qt.lighter("#3060a0", 1.5) }
            ];
        }
        function test_gradient(data) {
            if (data.enabled === false)
                background.enabled = false;
            if (data.disable)
                ZentraConfig.disableGradientEffects = true;
            if (data.strength !== undefined)
                background.strength = data.strength;
            compare(background.orientation, Gradient.Horizontal);
            compare(background.stops.length, 2);
            compare(background.stops[0].position, 0);
            compare(String(background.stops[0].color), String(control.color));
            compare(background.stops[1].position, 1);
            compare(String(background.stops[1].color), String(Qt.color(data.end)));
            // The stops follow the control's colour.
            control.color = "#a03020";
            compare(String(background.stops[0].color), "#a03020");
            control.color = "#3060a0";
        }

        function test_dividerSpansItsParent() {
            const divider = createTemporaryObject(dividerComponent, root, { color: "gray" });
            compare(divider.width, root.width);
            compare(divider.height, 1);
            compare(divider.x, 0);
            root.width = 260;
            compare(divider.width, 260);
            root.width = 200;
        }

        function test_dividerWithoutParent() {
            const divider = createTemporaryObject(dividerComponent, null);
            compare(divider.parent, null);
            compare(divider.implicitHeight, 1);
            compare(divider.height, 1);
            compare(divider.width, 0);
            // Unanchored: its own position and width hold.
            divider.x = 5;
            divider.width = 30;
            compare([divider.x, divider.width], [5, 30]);
        }
    }
}
