import QtQuick

// Many moving elements, as a rendering load for benchmarks. Its elements
// exist only while it runs: hiding it destroys them, showing it again makes
// a new set.
Item {
    id: root

    enum AnimationStyle {
        Animator = 0,
        PropertyAnimation = 1
    }
    enum AnimationType {
        Balls = 0,
        Bubbles = 1,
        Particles = 2,
        Minimal = 3
    }

    property int animationStyle: BenchmarkBackground.Animator
    property int animationType: BenchmarkBackground.Minimal
    property int count: 1000
    readonly property alias elementCount: elements.count
    property alias running: container.visible

    Item {
        id: container

        anchors.fill: parent

        RotationAnimator on rotation {
            duration: 15000
            easing.type: Easing.InOutExpo
            from: 0
            loops: Animation.Infinite
            running: container.visible && root.animationType !== BenchmarkBackground.Minimal
            to: 360
        }

        Repeater {
            id: elements

            model: container.visible ? Math.max(root.count, 0) : 0

            Rectangle {
                id: element

                readonly property bool animators: root.animationStyle === BenchmarkBackground.Animator
                readonly property bool moving: container.visible
                readonly property int type: root.animationType

                function randomColor() {
                    switch (type) {
                    case BenchmarkBackground.Balls:
                        return Qt.rgba(Math.random(), Math.random(), Math.random(), 0.7);
                    case BenchmarkBackground.Bubbles:
                        return Qt.rgba(0.5 + Math.random() * 0.5, 0.8 + Math.random() * 0.2, 1.0, 0.3 + Math.random() * 0.3);
                    case BenchmarkBackground.Particles:
                        return Qt.rgba(1.0, 0.5 + Math.random() * 0.5, 0.2 + Math.random() * 0.3, 0.8);
                    default:
                        return Qt.rgba(0.9, 0.9, 0.9, 0.1 + Math.random() * 0.2);
                    }
                }
                function randomSize() {
                    switch (type) {
                    case BenchmarkBackground.Balls:
                        return 50;
                    case BenchmarkBackground.Bubbles:
                        return 30 + Math.random() * 40;
                    case BenchmarkBackground.Particles:
                        return 20 + Math.random() * 20;
                    default:
                        return 15 + Math.random() * 10;
                    }
                }
                function randomRadius() {
                    switch (type) {
                    case BenchmarkBackground.Balls:
                    case BenchmarkBackground.Bubbles:
                        return randomSize() / 2;
                    case BenchmarkBackground.Particles:
                        return Math.random() * 5;
                    default:
                        return 0;
                    }
                }
                function nextDuration() {
                    return type === BenchmarkBackground.Minimal ? 6000 + Math.random() * 1000 : 3000 + Math.random() * 2000;
                }
                // Moves one axis from where it is to a new place inside the container.
                function rerun(animation, axis) {
                    animation.from = axis === "x" ? element.x : element.y;
                    animation.to = Math.random() * Math.max(axis === "x" ? container.width - width : container.height - height, 0);
                    animation.duration = nextDuration();
                    animation.restart();
                }

                color: randomColor()
                height: randomSize()
                objectName: "BenchmarkBackground element"
                opacity: 0
                radius: randomRadius()
                scale: 0.5
                width: randomSize()
                x: Math.random() * Math.max(container.width - width, 0)
                y: Math.random() * Math.max(container.height - height, 0)

                Component.onCompleted: {
                    appear.start();
                    if (type !== BenchmarkBackground.Minimal)
                        colourAnimation.start();
                }

                ParallelAnimation {
                    id: appear

                    NumberAnimation {
                        duration: 1000
                        property: "opacity"
                        target: element
                        to: 1
                    }
                    NumberAnimation {
                        duration: 2000
                        property: "scale"
                        target: element
                        to: 1
                    }
                }
                XAnimator {
                    id: xAnimator

                    duration: 3000 + Math.random() * 2000
                    easing.type: Easing.InOutQuad
                    running: element.moving && element.animators
                    target: element
                    to: Math.random() * Math.max(container.width - element.width, 0)

                    onFinished: {
                        if (element.moving && element.animators)
                            element.rerun(xAnimator, "x");
                    }
                }
                YAnimator {
                    id: yAnimator

                    duration: 3000 + Math.random() * 2000
                    easing.type: Easing.InOutQuad
                    running: element.moving && element.animators
                    target: element
                    to: Math.random() * Math.max(container.height - element.height, 0)

                    onFinished: {
                        if (element.moving && element.animators)
                            element.rerun(yAnimator, "y");
                    }
                }
                NumberAnimation {
                    id: xAnimation

                    duration: 3000 + Math.random() * 2000
                    easing.type: Easing.InOutQuad
                    property: "x"
                    running: element.moving && !element.animators
                    target: element
                    to: Math.random() * Math.max(container.width - element.width, 0)

                    onFinished: {
                        if (element.moving && !element.animators)
                            element.rerun(xAnimation, "x");
                    }
                }
                NumberAnimation {
                    id: yAnimation

                    duration: 3000 + Math.random() * 2000
                    easing.type: Easing.InOutQuad
                    property: "y"
                    running: element.moving && !element.animators
                    target: element
                    to: Math.random() * Math.max(container.height - element.height, 0)

                    onFinished: {
                        if (element.moving && !element.animators)
                            element.rerun(yAnimation, "y");
                    }
                }
                ColorAnimation {
                    id: colourAnimation

                    duration: 5000 + Math.random() * 3000
                    property: "color"
                    target: element
                    to: element.randomColor()

                    onFinished: {
                        if (!element.moving)
                            return;
                        from = element.color;
                        to = element.randomColor();
                        duration = 5000 + Math.random() * 3000;
                        restart();
                    }
                }
            }
        }
    }
}
