import QtQuick
import QtQml.Models
import QtTest
import Zentra
import ZentraTest

// An expandable section on its own (no group): heights and their animation,
// the model's loading and order, focus on collapse, closing on disable and
// hide, and what failing or vanishing models leave behind. The object model
// loader's own states.
Item {
    id: root

    property int modelsCreated: 0

    ZentraWindow {
        id: zentraWindow

        width: 400
        height: 600
        visible: true

        Item {
            id: holder

            width: 300
            height: 600
        }

        Item {
            id: outsideFocus

            activeFocusOnTab: true
            width: 10
            height: 10
        }
    }

    Component {
        id: modelComponent

        ObjectModel {
            Component.onCompleted: root.modelsCreated++

            Rectangle {
                objectName: "fromModel"
                width: 10
                height: 7
            }
        }
    }

    // Title 20 high with one focus candidate; one declared child 30 high with one.
    Component {
        id: sectionComponent

        BaseExpandable {
            property alias declaredChild: declaredChild
            property alias innerButton: innerButton
            property alias titleButton: titleButton

            titleChildren: [
                Item {
                    id: titleButton

                    activeFocusOnTab: true
                    width: 10
                    height: 20
                }
            ]

            Rectangle {
                id: declaredChild

                objectName: "declared"
                width: 10
                height: 30

                Item {
                    id: innerButton

                    activeFocusOnTab: true
                    width: 10
                    height: 10
                }
            }
        }
    }

    Component {
        id: animatedSectionComponent

        BaseExpandable {
            heightAnimation: NumberAnimation {
                duration: 1500
            }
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
    }

    Component {
        id: emptyTitleComponent

        BaseExpandable {
            backgroundBottomMargin: 4
            backgroundTopMargin: 3
        }
    }

    Component {
        id: failingModelComponent

        ObjectModel {
            required property int neverGiven
        }
    }

    Component {
        id: loaderComponent

        ObjectModelLoader {}
    }

    TestCase {
        name: "Expandable"
        when: windowShown

        function cleanup() {
            ZentraConfig.enableAccordionAnimations = false;
            ZentraConfig.alwaysKeepExpandablesLoaded = false;
            root.modelsCreated = 0;
        }

        function test_openAndClose() {
            const section = createTemporaryObject(sectionComponent, holder);
            compare(section.exclusiveItemGroup, null);
            compare(section.height, 20);
            verify(!section.expanded);
            verify(!section.itemsColumn.visible);
            verify(!section.itemsColumn.enabled);
            verify(!section.backgroundItem.visible);
            verify(!section.keyboardInteractionEnabled);
            verify(!section.clip);
            section.open();
            // Without a group a second open() keeps it open.
            section.open();
            verify(section.expanded);
            compare(section.height, 50);
            verify(section.itemsColumn.visible);
            verify(section.itemsColumn.enabled);
            verify(section.backgroundItem.visible);
            verify(section.keyboardInteractionEnabled);
            verify(section.clip);
            // Any argument is ignored.
            section.toggle({ key: Qt.Key_Space });
            verify(!section.expanded);
            section.toggle(true);
            verify(section.expanded);
            section.close();
            verify(!section.expanded);
            compare(section.height, 20);
            compare(section.width, 300);
        }

        function test_disablingOrHidingClosesIt_data() {
            return [{ tag: "disabled", property: "enabled" }, { tag: "hidden", property: "visible" }];
        }

        function test_disablingOrHidingClosesIt(data) {
            const section = createTemporaryObject(sectionComponent, holder);
            section.open();
            section[data.property] = false;
            verify(!section.expanded);
            section[data.property] = true;
            verify(!section.expanded);
        }

        function test_emptyTitleGivesTheMargins() {
            const section = createTemporaryObject(emptyTitleComponent, holder);
            compare(section.height, 7);
        }

        // Rows: animations switched on, an animation assigned, whether the height moves gradually.
        function test_heightAnimation_data() {
            return [
                { tag: "switch off, animation set", enabled: false, component: animatedSectionComponent, gradual: false },
                { tag: "switch on, no animation", enabled: true, component: sectionComponent, gradual: false },
                { tag: "switch on, animation set", enabled: true, component: animatedSectionComponent, gradual: true }
            ];
        }

        function test_heightAnimation(data) {
            ZentraConfig.enableAccordionAnimations = data.enabled;
            const section = createTemporaryObject(data.component, holder);
            compare(section.height, 20);
            let between = false;
            section.heightChanged.connect(() => {
                if (section.height > 20 && section.height < 50)
                    between = true;
            });
            section.open();
            if (data.gradual) {
                verify(section.height < 50);
                tryVerify(() => between, 10000, "an intermediate height");
                tryCompare(section, "height", 50, 10000);
            } else {
                compare(section.height, 50);
                verify(!between);
            }
        }

        function test_modelItemsStandBeforeTheDeclaredChildren() {
            const section = createTemporaryObject(sectionComponent, holder, { model: modelComponent });
            compare(section.modelLoader.model, null);
            compare(root.modelsCreated, 0);
            section.open();
            // Created asynchronously: only the declared child at first.
            compare(section.modelLoader.model, null);
            compare(section.height, 50);
            tryCompare(section, "height", 57);
            compare(root.modelsCreated, 1);
            const names = Array.from(section.itemsColumn.children).map(child => child.objectName).filter(name => name !== "");
            compare(names, ["fromModel", "declared"]);
            waitForItemPolished(section.itemsColumn);
            const fromModel = Array.from(section.itemsColumn.children).find(child => child.objectName === "fromModel");
            compare(fromModel.y, 0);
            compare(section.declaredChild.y, 7);
            // Closing discards the model; opening makes it anew.
            section.close();
            compare(section.modelLoader.model, null);
            compare(section.height, 20);
            section.open();
            tryVerify(() => section.modelLoader.model !== null);
            compare(root.modelsCreated, 2);
        }

        function test_keptLoaded() {
            ZentraConfig.alwaysKeepExpandablesLoaded = true;
            const section = createTemporaryObject(sectionComponent, holder, { model: modelComponent });
            tryVerify(() => section.modelLoader.model !== null);
            const model = section.modelLoader.model;
            compare(section.height, 20);
            section.open();
            compare(section.height, 57);
            section.close();
            compare(section.modelLoader.model, model);
            compare(section.height, 20);
            section.open();
            compare(root.modelsCreated, 1);
        }

        function test_focusOnCollapse() {
            verify(TestHelper.activateWindow(zentraWindow));
            const section = createTemporaryObject(sectionComponent, holder);
            section.open();
            section.innerButton.forceActiveFocus();
            verify(section.innerButton.activeFocus);
            section.close();
            verify(section.titleButton.activeFocus, "focus inside moves to the title");

            section.open();
            outsideFocus.forceActiveFocus();
            section.close();
            verify(outsideFocus.activeFocus, "focus outside stays");

            section.open();
            section.forceActiveFocus();
            section.close();
            verify(section.activeFocus, "focus on the section itself stays");
        }

        function test_failingModelLeavesTheSectionOpen() {
            TestHelper.startMessageCapture();
            const section = createTemporaryObject(sectionComponent, holder, { model: failingModelComponent });
            section.open();
            tryCompare(section.modelLoader, "status", Loader.Error);
            const messages = TestHelper.takeMessages();
            verify(section.expanded);
            compare(section.modelLoader.model, null);
            compare(section.height, 50);
            verify(section.declaredChild.visible);
            // The engine's report of the component's error, and one line naming the loader.
            compare(messages.filter(m => m.indexOf("neverGiven was not initialized") !== -1).length, 1, messages.join("\n"));
            compare(messages.filter(m => m.indexOf("ObjectModelLoader: the model could not be created") !== -1).length, 1, messages.join("\n"));
            compare(messages.length, 2, messages.join("\n"));
        }

        function test_vanishingWhileLoading_data() {
            return [{ tag: "the section" }, { tag: "the model" }];
        }

        function test_vanishingWhileLoading(data) {
            TestHelper.startMessageCapture();
            const section = createTemporaryObject(sectionComponent, holder, { model: modelComponent });
            section.open();
            compare(section.modelLoader.status, Loader.Loading);
            if (data.tag === "the section") {
                section.destroy();
                wait(0);
            } else {
                section.model = null;
                compare(section.modelLoader.model, null);
                compare(section.height, 50);
            }
            // Whatever the incubator had begun is gone without a trace.
            waitForRendering(zentraWindow.contentItem);
            compare(TestHelper.takeMessages(), []);
        }

        function test_loaderModelFollowsActive() {
            const loader = createTemporaryObject(loaderComponent, holder, { sourceModel: modelComponent });
            verify(loader.asynchronous);
            compare(loader.model, null);
            loader.active = true;
            compare(loader.status, Loader.Loading);
            compare(loader.model, null);
            tryCompare(loader, "status", Loader.Ready);
            verify(loader.model !== null);
            compare(loader.model.count, 1);
            loader.active = false;
            compare(loader.model, null);
            compare(loader.item, null);
        }
    }
}
