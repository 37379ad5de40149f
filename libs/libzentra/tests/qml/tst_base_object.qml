import QtQuick
import QtTest
import Zentra

// Object owns its declared children; ExclusiveActiveItemGroup holds at most one active item.
Item {
    id: root

    Component {
        id: objectComponent

        Object {
            property alias timer: timer
            property alias nested: nested

            Timer {
                id: timer
                interval: 1000
                Component.onDestruction: ++destructions.count
            }
            Object {
                id: nested
                property int value: 7
                Component.onDestruction: ++destructions.count
            }
            QtObject {
                objectName: "third"
                Component.onDestruction: ++destructions.count
            }
        }
    }

    QtObject {
        id: destructions
        property int count: 0
    }

    Component {
        id: groupComponent
        ExclusiveActiveItemGroup {}
    }

    Component {
        id: itemComponent
        Item {}
    }

    TestCase {
        name: "BaseObject"

        function test_declaredChildrenLiveWithTheObject() {
            const object = createTemporaryObject(objectComponent, root);
            compare(object.__data.length, 3);
            compare(object.nested.value, 7);
            compare(object.timer.interval, 1000);
            compare(object.__data[2].objectName, "third");
            destructions.count = 0;
            object.destroy();
            tryCompare(destructions, "count", 3);
        }

        function test_activate_data() {
            return [
                { tag: "a then a gives none", steps: ["a", "a"], active: null },
                { tag: "a then b gives b", steps: ["a", "b"], active: "b" },
                { tag: "a gives a", steps: ["a"], active: "a" },
                { tag: "null on an empty group", steps: [null], active: null },
                { tag: "a then null gives none", steps: ["a", null], active: null },
            ];
        }

        function test_activate(data) {
            const group = createTemporaryObject(groupComponent, root);
            const items = { a: createTemporaryObject(itemComponent, root), b: createTemporaryObject(itemComponent, root) };
            compare(group.activeItem, null);
            for (const step of data.steps)
                group.activate(step === null ? null : items[step]);
            compare(group.activeItem, data.active === null ? null : items[data.active]);
        }

        function test_aDestroyedActiveItemLeavesTheGroupEmpty() {
            const group = createTemporaryObject(groupComponent, root);
            const item = itemComponent.createObject(root);
            group.activate(item);
            compare(group.activeItem, item);
            item.destroy();
            tryCompare(group, "activeItem", null);
            // Activating it again once it is gone changes nothing and throws nothing.
            group.activate(item);
            compare(group.activeItem, null);
        }
    }
}
