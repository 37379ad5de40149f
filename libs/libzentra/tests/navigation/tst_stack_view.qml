import QtQuick
import QtTest
import Zentra
import ZentraTest

// The navigation stack as sequences of steps on a fresh stack each, the back
// key, the slide, and the view controller.
Item {
    id: root

    // "<view>:visible=<bool>" and "<view>:active=<bool>", in order.
    property var events: []

    width: 400
    height: 300

    // A view that logs what the stack does to it and holds one focus stop.
    component TestView: FocusScope {
        id: view

        property bool active: false
        readonly property alias field: field

        visible: false
        width: 100
        height: 80

        onActiveChanged: root.events.push(objectName + ":active=" + active)
        onVisibleChanged: root.events.push(objectName + ":visible=" + visible)

        Item {
            id: field

            activeFocusOnTab: true
            width: 10
            height: 10
        }
    }

    ZentraWindow {
        id: window

        width: 400
        height: 300
        visible: true
    }

    Component {
        id: stackScene

        // Sees every key the stack leaves unaccepted.
        Item {
            property var unaccepted: []
            readonly property alias stack: stack
            readonly property var byName: ({
                    "R": r,
                    "A": a,
                    "B": b,
                    "C": c
                })

            anchors.fill: parent
            focus: true

            Keys.onPressed: event => unaccepted.push(event.key)

            StackView {
                id: stack

                anchors.fill: parent
                rootView: r

                TestView {
                    id: r

                    active: true
                    objectName: "R"
                    visible: true
                }
                TestView {
                    id: a

                    objectName: "A"
                }
                TestView {
                    id: b

                    objectName: "B"
                }
                // Never on the stack.
                TestView {
                    id: c

                    objectName: "C"
                }
            }
        }
    }

    Component {
        id: controllerScene

        ViewController {
            anchors.fill: parent
            rootView: cr

            TestView {
                id: cr

                objectName: "R"
                visible: true
            }
            TestView {
                objectName: "A"
            }
        }
    }

    Component {
        id: looseView

        TestView {
            objectName: "loose"
        }
    }

    Component {
        id: plainItem

        Item {}
    }

    TestCase {
        name: "StackView"
        when: windowShown

        // A fresh stack scene, after the window is active.
        function makeScene() {
            verify(TestHelper.activateWindow(window));
            const scene = createTemporaryObject(stackScene, window.contentItem);
            verify(scene !== null);
            return scene;
        }

        function names(views) {
            return views.map(view => view ? view.objectName : String(view));
        }

        // Runs one step ("push A", "pop", "pop C", "go A", "popToRoot",
        // "push null") on |scene|; returns [result, transition] with transition
        // "forward", "backward" or "none" as the slide started by the step shows.
        function step(scene, text) {
            const stack = scene.stack;
            const [operation, name] = text.split(" ");
            const view = name === undefined ? undefined : name === "null" ? null : scene.byName[name];
            let result;
            if (operation === "popToRoot")
                result = stack.popToRoot();
            else if (view === undefined)
                result = stack[operation]();
            else
                result = stack[operation](view);
            const transition = !stack.animator.running ? "none" : stack.animator.from > 0 ? "forward" : "backward";
            tryVerify(() => !stack.animator.running, 5000, "the slide ends");
            return [result, transition];
        }

        function test_sequences_data() {
            return [
                        {
                            tag: "fresh stack",
                            steps: [],
                            views: ["R"],
                            index: 0,
                            shown: "R",
                            active: ["R"]
                        },
                        {
                            tag: "push A, push B, pop",
                            steps: ["push A", "push B", "pop"],
                            views: ["R", "A"],
                            index: 1,
                            shown: "A",
                            active: ["A"],
                            returned: "A",
                            transition: "backward"
                        },
                        {
                            tag: "push A, push B, popToRoot",
                            steps: ["push A", "push B", "popToRoot"],
                            views: ["R"],
                            index: 0,
                            shown: "R",
                            active: ["R"],
                            returned: undefined,
                            transition: "none"
                        },
                        {
                            tag: "push A, push B, go A",
                            steps: ["push A", "push B", "go A"],
                            views: ["R", "A"],
                            index: 1,
                            shown: "A",
                            active: ["A"],
                            returned: undefined,
                            transition: "backward"
                        },
                        {
                            tag: "push A, push B, push A keeps the list",
                            steps: ["push A", "push B", "push A"],
                            views: ["R", "A", "B"],
                            index: 1,
                            shown: "A",
                            active: ["A"],
                            returned: undefined,
                            transition: "forward"
                        },
                        {
                            tag: "push A, push B, push A, pop removes the last entry",
                            steps: ["push A", "push B", "push A", "pop"],
                            views: ["R", "A"],
                            index: 0,
                            shown: "R",
                            active: ["R"],
                            returned: "R",
                            transition: "backward"
                        },
                        {
                            tag: "push B, push A, pop B cuts above B",
                            steps: ["push B", "push A", "pop B"],
                            views: ["R", "B"],
                            index: 1,
                            shown: "B",
                            active: ["B"],
                            returned: "B",
                            transition: "backward"
                        },
                        {
                            tag: "pop on one view",
                            steps: ["pop"],
                            views: ["R"],
                            index: 0,
                            shown: "R",
                            active: ["R"],
                            returned: "R",
                            transition: "none"
                        },
                        {
                            tag: "push of the current view",
                            steps: ["push A", "push A"],
                            views: ["R", "A"],
                            index: 1,
                            shown: "A",
                            active: ["A"],
                            returned: undefined,
                            transition: "none"
                        },
                        {
                            tag: "pop of a view not on the stack",
                            steps: ["push A", "pop C"],
                            views: ["R", "A"],
                            index: 1,
                            shown: "A",
                            active: ["A"],
                            returned: undefined,
                            transition: "none"
                        },
                        {
                            tag: "pop of the current view",
                            steps: ["push A", "pop A"],
                            views: ["R", "A"],
                            index: 1,
                            shown: "A",
                            active: ["A"],
                            returned: undefined,
                            transition: "none"
                        },
                        {
                            tag: "push and go of null",
                            steps: ["push A", "push null", "go null"],
                            views: ["R", "A"],
                            index: 1,
                            shown: "A",
                            active: ["A"],
                            returned: undefined,
                            transition: "none"
                        }
                    ];
        }

        function test_sequences(data) {
            root.events = [];
            const scene = makeScene();
            const stack = scene.stack;
            stack.enableAnimation = true;
            stack.transitionDuration = 50;
            let last = [undefined, "none"];
            for (const text of data.steps)
                last = step(scene, text);

            compare(names(stack.views), data.views);
            compare(stack.currentIndex, data.index);
            compare(stack.atRoot, data.index === 0);
            compare(stack.currentView, scene.byName[data.shown]);
            for (const name of ["R", "A", "B", "C"]) {
                compare(scene.byName[name].visible, name === data.shown, name + " visible");
                compare(scene.byName[name].active, data.active.indexOf(name) !== -1, name + " active");
            }
            verify(scene.byName[data.shown].field.activeFocus, data.shown + " focused");
            compare(stack.implicitHeight, 80);
            if (data.steps.length > 0) {
                compare(last[0] ? last[0].objectName : last[0], data.returned, "returned view");
                compare(last[1], data.transition, "transition");
            }
            // The view never on the stack is never touched.
            compare(root.events.filter(event => event.startsWith("C:")), []);
            compare(stack.viewContainer.x, 0);
        }

        // On completion the root view is hidden and shown again, deactivated and
        // activated, in that order.
        function test_freshStackShowsTheRootOnce() {
            root.events = [];
            makeScene();
            // (The first line is the creation of R.)
            compare(root.events.filter(event => event.startsWith("R:")), ["R:active=true", "R:visible=false", "R:active=false", "R:visible=true", "R:active=true"]);
        }

        // The old view is hidden and deactivated before the new one is shown and
        // activated; the index moves last.
        function test_stepOrder() {
            const scene = makeScene();
            const stack = scene.stack;
            const order = [];
            const a = scene.byName["A"];
            const r = scene.byName["R"];
            const onIndex = () => order.push("index " + stack.currentIndex + " focus " + a.field.activeFocus);
            stack.currentIndexChanged.connect(onIndex);
            root.events = [];
            stack.push(a, false);
            stack.currentIndexChanged.disconnect(onIndex);
            compare(root.events, ["R:visible=false", "R:active=false", "A:visible=true", "A:active=true"]);
            compare(order, ["index 1 focus true"]);
            verify(!r.visible);
        }

        function test_badInput() {
            const scene = makeScene();
            const stack = scene.stack;
            const doomed = createTemporaryObject(plainItem, stack.viewContainer);
            doomed.destroy();
            wait(0);
            for (const value of [undefined, 0, "A", ({}), [], doomed, plainItem]) {
                stack.push(value);
                stack.go(value);
                compare(stack.pop(value), scene.byName["R"]);
            }
            compare(names(stack.views), ["R"]);
            compare(stack.currentIndex, 0);

            // A view destroyed while on the stack: the pop onto its slot changes nothing.
            const a = createTemporaryObject(looseView, stack.viewContainer);
            const b = scene.byName["B"];
            stack.push(a, false);
            stack.push(b, false);
            a.destroy();
            wait(0);
            compare(stack.pop(), b);
            compare(stack.currentIndex, 2);
            compare(stack.views.length, 3);
            verify(b.visible);
            // Leaving the destroyed view's slot behind works again.
            compare(stack.pop(scene.byName["R"]), scene.byName["R"]);
            compare(names(stack.views), ["R"]);

            // A list that is no list holds nothing to go to.
            stack.views = null;
            stack.push(b);
            compare(stack.pop(), null);
        }

        // A content structure with auto-focus focuses its content itself; with
        // it off, FocusTool takes the first stop, the header's.
        function test_focusThroughTheContentStructure() {
            const scene = makeScene();
            const view = createTemporaryObject(contentView, scene.stack.viewContainer);
            scene.stack.push(view, false);
            verify(view.contentField.activeFocus);
            view.autoFocusAllowed = false;
            scene.stack.pop(null, false);
            scene.stack.push(view, false);
            verify(view.headerField.activeFocus);
        }

        // Escape at the root and with popping off reaches the parent; above the
        // root it pops and is taken; a held Escape pops nothing.
        function test_backKey_data() {
            return [
                        {
                            tag: "at the root",
                            pushes: 0,
                            popOnBack: true,
                            views: 1,
                            accepted: false
                        },
                        {
                            tag: "above the root",
                            pushes: 2,
                            popOnBack: true,
                            views: 2,
                            accepted: true
                        },
                        {
                            tag: "popping off",
                            pushes: 2,
                            popOnBack: false,
                            views: 3,
                            accepted: false
                        },
                        {
                            tag: "auto-repeat",
                            pushes: 2,
                            popOnBack: true,
                            autoRepeat: true,
                            views: 3,
                            accepted: false
                        }
                    ];
        }

        function test_backKey(data) {
            const scene = makeScene();
            const stack = scene.stack;
            stack.popWhenBackKeyPressed = data.popOnBack;
            stack.enableAnimation = true;
            stack.transitionDuration = 50;
            if (data.pushes > 0)
                stack.push(scene.byName["A"], false);
            if (data.pushes > 1)
                stack.push(scene.byName["B"], false);
            verify(stack.currentView.field.activeFocus);
            TestHelper.sendKey(window, Qt.Key_Escape, 0, true, !!data.autoRepeat);
            TestHelper.sendKey(window, Qt.Key_Escape, 0, false, false);
            compare(stack.views.length, data.views);
            compare(scene.unaccepted, data.accepted ? [] : [Qt.Key_Escape]);
            // A pop by the back key slides back.
            compare(stack.animator.running && stack.animator.from < 0, data.accepted);
            tryVerify(() => stack.isAnimationFinished, 5000);
        }

        function test_transitionsOffByDefault() {
            const scene = makeScene();
            const stack = scene.stack;
            compare(ZentraConfig.enablePushViewAnimations, false);
            compare(stack.enableAnimation, false);
            stack.push(scene.byName["A"], true);
            verify(!stack.animator.running);
            verify(stack.isAnimationFinished);
            verify(!stack.clip);
            stack.pop(null, true);
            verify(!stack.animator.running);
            compare(stack.viewContainer.x, 0);

            ZentraConfig.enablePushViewAnimations = true;
            compare(stack.enableAnimation, true);
            ZentraConfig.enablePushViewAnimations = false;
        }

        function test_transition_data() {
            return [
                        {
                            tag: "push",
                            push: true,
                            from: 400
                        },
                        {
                            tag: "pop",
                            push: false,
                            from: -400
                        }
                    ];
        }

        function test_transition(data) {
            const scene = makeScene();
            const stack = scene.stack;
            stack.enableAnimation = true;
            stack.transitionDuration = 300;
            if (!data.push)
                stack.push(scene.byName["A"], false);
            const started = Date.now();
            if (data.push)
                stack.push(scene.byName["A"]);
            else
                stack.pop();
            verify(stack.animator.running);
            compare(stack.animator.from, data.from);
            compare(stack.animator.to, 0);
            verify(stack.clip);
            verify(!stack.isAnimationFinished);
            tryCompare(stack, "isAnimationFinished", true, 10000);
            // Never sooner than its length (animation time does not run ahead of the clock).
            verify(Date.now() - started >= 300, "ended after " + (Date.now() - started) + " ms");
            compare(stack.viewContainer.x, 0);
            verify(!stack.clip);
        }
    }

    Component {
        id: contentView

        // A content structure with a stop in its header and one in its content.
        BaseContentStructure {
            readonly property alias contentField: contentField
            readonly property alias headerField: headerField

            autoFocusAllowed: true
            visible: false
            width: 100
            height: 80

            header: Item {
                id: headerField

                activeFocusOnTab: true
                width: 10
                height: 10
            }

            Item {
                id: contentField

                activeFocusOnTab: true
                width: 10
                height: 10
            }
        }
    }

    TestCase {
        name: "ViewController"
        when: windowShown

        function test_viewNavigates() {
            const controller = createTemporaryObject(controllerScene, window.contentItem);
            const stack = controller.stackView;
            const r = stack.views[0];
            const a = stack.viewContainer.children[1];
            compare(a.objectName, "A");
            stack.enableAnimation = true;
            stack.transitionDuration = 50;
            compare(stack.popWhenBackKeyPressed, false);

            controller.view = r;
            verify(!stack.animator.running, "R is current: nothing happens");
            controller.view = a;
            compare(stack.views, [r, a]);
            compare(stack.currentView, a);
            verify(stack.animator.running);
            compare(stack.animator.from, controller.width);
            tryVerify(() => stack.isAnimationFinished, 5000);
            verify(!controller.atRoot);

            controller.view = r;
            compare(stack.views, [r]);
            compare(stack.currentView, r);
            compare(stack.animator.from, -controller.width);
            tryVerify(() => stack.isAnimationFinished, 5000);
            verify(controller.atRoot);

            // Without the controller's animation switch nothing slides.
            controller.enablePushViewAnimation = false;
            controller.view = a;
            verify(!stack.animator.running);
            compare(stack.currentView, a);
        }
    }
}
