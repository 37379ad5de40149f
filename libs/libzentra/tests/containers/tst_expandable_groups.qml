import QtQuick
import QtTest
import Zentra
import ZentraTest

// Expandable sections in list item columns open one at a time per column;
// what opening, toggling, disabling, hiding and destroying do to a group.
Item {
    id: root

    ZentraWindow {
        id: zentraWindow

        width: 400
        height: 800
        visible: true

        Item {
            id: holder

            width: 300
            height: 800
        }
    }

    component Section: BaseExpandable {
        titleChildren: [
            Rectangle {
                width: 10
                height: 20
            }
        ]

        Rectangle {
            width: 10
            height: 30
        }
    }

    // a, b and own (with a group of its own) in the first column, d in the
    // second, lone in none.
    Component {
        id: sceneComponent

        Column {
            property alias a: a
            property alias b: b
            property alias first: first
            property alias d: d
            property alias lone: lone
            property alias own: own
            property alias second: second

            width: 300

            ListItemColumn {
                id: first

                Section {
                    id: a
                }
                Section {
                    id: b
                }
                Section {
                    id: own

                    exclusiveItemGroup: ExclusiveActiveItemGroup {}
                }
            }
            ListItemColumn {
                id: second

                Section {
                    id: d
                }
            }
            Section {
                id: lone
            }
        }
    }

    TestCase {
        name: "ExpandableGroups"
        when: windowShown

        function openSections(scene) {
            return ["a", "b", "own", "d", "lone"].filter(name => scene[name].expanded);
        }

        function activeName(scene, group) {
            const active = group.activeItem;
            return active ? ["a", "b", "own", "d", "lone"].find(name => scene[name] === active) : "";
        }

        function test_groups_data() {
            return [
                { tag: "opening the second closes the first", steps: s => { s.a.open(); s.b.open(); },
                  open: ["b"], active: "b" },
                { tag: "toggling the open one leaves none", steps: s => { s.a.open(); s.b.toggle(); s.b.toggle(); },
                  open: [], active: "" },
                { tag: "open() on the open one closes it in a group", steps: s => { s.a.open(); s.a.open(); },
                  open: [], active: "" },
                { tag: "two columns are independent", steps: s => { s.a.open(); s.d.open(); },
                  open: ["a", "d"], active: "a" },
                { tag: "outside any column a second open() keeps it open", steps: s => { s.a.open(); s.lone.open(); s.lone.open(); },
                  open: ["a", "lone"], active: "a" },
                { tag: "an own group stays open while the siblings change", steps: s => { s.own.open(); s.a.open(); s.b.open(); s.b.toggle(); },
                  open: ["own"], active: "" },
                { tag: "disabling the open one closes it", steps: s => { s.a.open(); s.a.enabled = false; },
                  open: [], active: "" },
                { tag: "hiding the open one closes it", steps: s => { s.a.open(); s.a.visible = false; },
                  open: [], active: "" },
                { tag: "disabling a collapsed one leaves its sibling open", steps: s => { s.a.open(); s.b.enabled = false; },
                  open: ["a"], active: "a" },
                { tag: "hiding a collapsed one leaves its sibling open", steps: s => { s.a.open(); s.b.visible = false; },
                  open: ["a"], active: "a" },
                { tag: "close() on a collapsed member empties the group", steps: s => { s.a.open(); s.b.close(); },
                  open: [], active: "" }
            ];
        }

        function test_groups(data) {
            const scene = createTemporaryObject(sceneComponent, holder);
            compare(scene.a.exclusiveItemGroup, scene.first.exclusiveActiveItemGroup);
            compare(scene.d.exclusiveItemGroup, scene.second.exclusiveActiveItemGroup);
            compare(scene.lone.exclusiveItemGroup, null);
            verify(scene.own.exclusiveItemGroup !== scene.first.exclusiveActiveItemGroup);
            data.steps(scene);
            compare(openSections(scene), data.open);
            compare(activeName(scene, scene.first.exclusiveActiveItemGroup), data.active);
        }

        function test_destroyingTheOpenSection() {
            TestHelper.startMessageCapture();
            const scene = createTemporaryObject(sceneComponent, holder);
            scene.a.open();
            scene.a.destroy();
            tryCompare(scene.first.exclusiveActiveItemGroup, "activeItem", null);
            scene.b.open();
            verify(scene.b.expanded);
            compare(TestHelper.takeMessages(), []);
        }

        function test_destroyingTheGroupOwner() {
            TestHelper.startMessageCapture();
            const scene = createTemporaryObject(sceneComponent, holder);
            scene.a.open();
            scene.d.open();
            scene.first.destroy();
            tryCompare(scene, "first", null);
            verify(scene.d.expanded);
            scene.destroy();
            wait(0);
            compare(TestHelper.takeMessages(), []);
        }

        function test_reparentingFindsTheNewGroup() {
            const scene = createTemporaryObject(sceneComponent, holder);
            scene.a.open();
            scene.d.open();
            scene.a.parent = scene.second.columnItem;
            compare(scene.a.exclusiveItemGroup, scene.second.exclusiveActiveItemGroup);
            // Its old group still names it; the new one holds d.
            verify(!scene.a.expanded);
            scene.a.open();
            verify(scene.a.expanded);
            verify(!scene.d.expanded);
        }
    }
}
