import QtQuick
import QtTest
import Zentra

// DebugRectangle, GeometryDebugOverlay and Crosshair.
Item {
    id: root

    ZentraWindow {
        id: window
        visible: true
        width: 800
        height: 600

        Item {
            id: host
            width: 200
            height: 100

            Item {
                id: sibling
                x: 30
                y: 40
                width: 50
                height: 60
            }
        }
        Item {
            id: layout
            width: 80
            height: 20
            GeometryDebugOverlay {
                id: firstOverlay
            }
            GeometryDebugOverlay {
                id: secondOverlay
                index: 2
            }
        }
        Crosshair {
            id: crosshair
            width: 100
            height: 50
        }
    }

    Component {
        id: rectangleComponent
        DebugRectangle {}
    }

    TestCase {
        name: "DebugGeometry"
        when: windowShown

        function cleanup() {
            ZentraDebug.debugOverlayOpacity = 0.3;
            ZentraDebug.debugLayoutBounds = false;
            sibling.visible = true;
        }

        function parts(rectangle) {
            const content = rectangle.item;
            return { content: content, background: content.children[0], outline: content.children[1],
                     label: content.children[2] };
        }

        function test_rectangle_data() {
            return [
                { tag: "defaults", props: {}, color: "#ff0000", opacity: 0.3 },
                { tag: "index 4 whatever the colour", props: { index: 4, color: "white" }, color: "#800080", opacity: 0.3 },
                { tag: "index 7 with white", props: { index: 7, color: "white" }, color: "#ffffff", opacity: 0.3 },
                { tag: "maxOpacity 0.1", props: { maxOpacity: 0.1 }, color: "#ff0000", opacity: 0.1 },
                { tag: "debugOverlayOpacity 0.2", props: {}, overlayOpacity: 0.2, color: "#ff0000", opacity: 0.2 },
            ];
        }

        function test_rectangle(data) {
            if (data.overlayOpacity !== undefined)
                ZentraDebug.debugOverlayOpacity = data.overlayOpacity;
            const rectangle = createTemporaryObject(rectangleComponent, host, data.props);
            tryVerify(() => rectangle.item !== null);
            const p = parts(rectangle);
            compare(String(p.background.color), data.color);
            compare(p.background.opacity, data.opacity);
            compare(String(p.outline.border.color), data.color);
            compare(p.outline.border.width, 1);
            compare(p.outline.opacity, 1);
            compare(Qt.rect(p.content.x, p.content.y, p.content.width, p.content.height), Qt.rect(0, 0, 200, 100));
        }

        function test_aSiblingTargetAndItsVisibility() {
            const rectangle = createTemporaryObject(rectangleComponent, host, { target: sibling, showSize: true });
            tryVerify(() => rectangle.item !== null);
            const p = parts(rectangle);
            compare(Qt.rect(p.content.x, p.content.y, p.content.width, p.content.height), Qt.rect(30, 40, 50, 60));
            tryVerify(() => p.label.item !== null);
            compare(p.label.item.text, "50x" + p.label.height);
            compare(p.label.width, 50);
            sibling.visible = false;
            compare(p.background.visible, false);
            compare(p.outline.visible, true);
            rectangle.show = false;
            compare(rectangle.item, null);
        }

        function test_aDestroyedTarget() {
            const doomed = Qt.createQmlObject("import QtQuick; Item { width: 10; height: 10 }", host);
            const rectangle = createTemporaryObject(rectangleComponent, host, { target: doomed });
            tryVerify(() => rectangle.item !== null);
            doomed.destroy();
            tryCompare(rectangle.item, "width", 0);
            compare(rectangle.item.height, 0);
        }

        function test_layoutBoundsShowTogether() {
            compare(firstOverlay.item, null);
            compare(secondOverlay.item, null);
            ZentraDebug.debugLayoutBounds = true;
            tryVerify(() => firstOverlay.item !== null && secondOverlay.item !== null);
            compare(String(firstOverlay.item.children[0].color), "#ff0000");
            compare(String(secondOverlay.item.children[0].color), "#008000");
            ZentraDebug.debugLayoutBounds = false;
            compare(firstOverlay.item, null);
            compare(secondOverlay.item, null);
        }

        function tick(name) {
            for (let i = 0; i < crosshair.children.length; ++i) {
                if (crosshair.children[i].objectName === name)
                    return crosshair.children[i];
            }
            return null;
        }

        function test_crosshair_data() {
            return [
                { tag: "100 x 50", width: 100, height: 50 },
                { tag: "zero size", width: 0, height: 0 },
            ];
        }

        function test_crosshair(data) {
            crosshair.width = data.width;
            crosshair.height = data.height;
            compare(String(crosshair.border.color), "#ff00ff");
            compare(crosshair.border.width, 1);
            compare(crosshair.color.a, 0);
            const left = tick("leftTick"), right = tick("rightTick"), top = tick("topTick"), bottom = tick("bottomTick");
            compare([left.x, left.x + left.width, left.y + left.height / 2], [-10, 10, data.height / 2]);
            compare([right.x, right.x + right.width], [data.width - 10, data.width + 10]);
            compare([top.y, top.y + top.height, top.x + top.width / 2], [-10, 10, data.width / 2]);
            compare([bottom.y, bottom.y + bottom.height], [data.height - 10, data.height + 10]);
            compare(String(left.color), "#ff00ff");
        }
    }
}
