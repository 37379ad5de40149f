import QtQuick
import Zentra
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu
import "BenchmarkScoring.js" as BenchmarkScoring

// "Render Benchmark": a scene that loads the renderer (a bouncing word mark and
// semi-transparent discs that move, grow and change colour) whose load the
// user can raise by hand, and a 20-second run that adds 100 discs a second,
// samples the frame-rate badge every 16 ms and scores the result. A click on
// the scene shows or hides its controls. Leaving the page ends a run without
// results.
ListSubView {
    id: root

    readonly property var window: Window.window

    objectName: "ListSubViewBenchmark"
    title: "Render Benchmark"

    MouseArea {
        id: contentArea

        property int activeAnimations: 0
        property bool componentCompleted: false
        property bool doAnimate: false
        property bool showControls: false

        clip: benchmarkRunner.active
        enabled: !benchmarkRunner.active
        objectName: "ListSubViewBenchmark scene"
        opacity: doAnimate ? 1 : 0

        Behavior on opacity {
            OpacityAnimator {
                duration: 1600
            }
        }

        Component.onCompleted: componentCompleted = true
        onClicked: showControls = !showControls

        Timer {
            interval: 200
            running: contentArea.componentCompleted

            onTriggered: {
                dvdLogo.x = Math.random() * Math.max(0, contentArea.width - dvdLogo.width) * 0.8;
                dvdLogo.y = Math.random() * Math.max(0, contentArea.height - dvdLogo.height) * 0.8;
                contentArea.doAnimate = true;
                circlesContainer.addCircles(9);
            }
        }

        Item {
            id: circlesContainer

            property var circles: []
            property bool usePropertyAnimation: true

            function addCircles(count) {
                const added = [];
                for (let i = 0; i < count; ++i) {
                    const circle = circleComponent.createObject(circlesContainer);
                    if (circle)
                        added.push(circle);
                }
                circles = circles.concat(added);
            }

            function removeCircles(count) {
                const removed = Math.min(count, circles.length);
                const kept = circles.slice(0, circles.length - removed);
                // Counted off at once: the circles themselves go at the next turn of the event loop.
                for (let i = circles.length - 1; i >= kept.length; --i) {
                    circles[i].destroy();
                    contentArea.activeAnimations -= 3;
                }
                circles = kept;
            }

            function reset() {
                usePropertyAnimation = false;
                removeCircles(circles.length);
            }

            anchors.fill: parent
            objectName: "ListSubViewBenchmark circles"

            // Turns while a run lasts and stays where it stood when the run ends.
            RotationAnimator on rotation {
                duration: 15000
                easing.type: Easing.InOutExpo
                from: 0
                loops: Animation.Infinite
                running: circlesContainer.visible && benchmarkRunner.active
                to: 360
            }
        }

        LogoStock {
            id: dvdLogo

            property int colorIndex: 0
            readonly property var colors: ["#E57373", "#FFB74D", "#AED581", "#4FC3F7", "#9575CD", "#F06292", "#7986CB", "#4DB6AC"]

            function bounce(animation, extent) {
                colorIndex = (colorIndex + 1) % colors.length;
                const limit = Math.max(0, extent);
                const wasAtStart = animation.to === 0;
                animation.from = wasAtStart ? 0 : limit;
                animation.to = wasAtStart ? limit : 0;
                animation.start();
            }

            color: colors[colorIndex]
            height: 25
            objectName: "ListSubViewBenchmark word mark"
            width: 120

            NumberAnimation {
                id: logoX

                objectName: "ListSubViewBenchmark word mark x"
                duration: 5801
                easing.type: Easing.Linear
                property: "x"
                running: contentArea.doAnimate
                target: dvdLogo
                to: contentArea.width - dvdLogo.width

                onFinished: dvdLogo.bounce(logoX, contentArea.width - dvdLogo.width)
            }
            NumberAnimation {
                id: logoY

                objectName: "ListSubViewBenchmark word mark y"
                duration: 4943
                easing.type: Easing.Linear
                property: "y"
                running: contentArea.doAnimate
                target: dvdLogo
                to: contentArea.height - dvdLogo.height

                onFinished: dvdLogo.bounce(logoY, contentArea.height - dvdLogo.height)
            }
        }

        Item {
            id: controls

            anchors.fill: parent
            anchors.margins: 10
            enabled: !benchmarkRunner.active && contentArea.showControls
            objectName: "ListSubViewBenchmark controls"
            opacity: contentArea.showControls ? 1 : 0

            Behavior on opacity {
                OpacityAnimator {}
            }

            Rectangle {
                color: Qt.rgba(0, 0, 0, 0.7)
                height: metrics.implicitHeight + 10
                objectName: "ListSubViewBenchmark metrics"
                radius: 9
                visible: contentArea.showControls
                width: metrics.implicitWidth + 10

                Column {
                    id: metrics

                    anchors.centerIn: parent
                    spacing: 5

                    MetricText {
                        objectName: "ListSubViewBenchmark animations"
                        text: "Animations: " + (contentArea.activeAnimations + 3)
                    }
                    MetricText {
                        objectName: "ListSubViewBenchmark instances"
                        text: "Instances: " + (circlesContainer.circles.length + 1)
                    }
                    TextEdit {
                        Accessible.name: text
                        Accessible.role: Accessible.StaticText
                        color: "white"
                        font.pixelSize: 16
                        objectName: "ListSubViewBenchmark results"
                        readOnly: true
                        selectByKeyboard: true
                        selectByMouse: true
                        text: benchmarkRunner.results
                        textFormat: TextEdit.PlainText
                        visible: text !== ""
                        width: 300
                        wrapMode: TextEdit.Wrap
                    }
                }
            }

            Rectangle {
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                color: Qt.rgba(0, 0, 0, 0.7)
                height: controlColumn.implicitHeight + 16
                objectName: "ListSubViewBenchmark control box"
                radius: 9
                width: 200

                Behavior on height {
                    NumberAnimation {
                        duration: 250
                    }
                }

                Column {
                    id: controlColumn

                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 8
                    spacing: 10
                    width: 176

                    Button {
                        id: runButton

                        boldLabel: true
                        objectName: "ListSubViewBenchmark run"
                        text: benchmarkRunner.active ? "Benchmarking..." : "Run Benchmark"
                        type: benchmarkRunner.active ? ComponentStyle.ButtonType.Base : ComponentStyle.ButtonType.Accent
                        width: parent.width

                        onClicked: benchmarkRunner.runBenchmark()

                        ButtonProgressBar {
                            animationDuration: 500
                            objectName: "ListSubViewBenchmark progress"
                            parent: runButton.backgroundRectangle
                            parentButton: runButton
                            progress: benchmarkRunner.progress
                            visible: benchmarkRunner.active
                        }
                    }
                    Column {
                        spacing: 10
                        visible: !benchmarkRunner.active
                        width: parent.width

                        Divider {
                            width: parent.width
                        }
                        LoadButton {
                            count: 10
                            objectName: "ListSubViewBenchmark add"
                            text: "Add " + count + " Circles"

                            onAsked: count => circlesContainer.addCircles(count)
                        }
                        LoadButton {
                            count: 10
                            enabled: circlesContainer.circles.length >= 10
                            objectName: "ListSubViewBenchmark remove"
                            text: "Remove " + count + " Circles"

                            onAsked: count => circlesContainer.removeCircles(count)
                        }
                        Button {
                            objectName: "ListSubViewBenchmark reset"
                            text: "Reset"
                            width: parent.width

                            onClicked: circlesContainer.reset()
                        }
                        Item {
                            height: threadingSwitch.implicitHeight
                            width: parent.width

                            MetricText {
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Non threaded:"
                            }
                            Switch {
                                id: threadingSwitch

                                Accessible.name: "Non threaded"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                objectName: "ListSubViewBenchmark threading"
                                remoteChecked: circlesContainer.usePropertyAnimation

                                onWantsToggle: circlesContainer.usePropertyAnimation = !circlesContainer.usePropertyAnimation
                            }
                        }
                    }
                }
            }

            Loader {
                id: fps

                readonly property int value: item ? (item as Zentra.FPS).value : -1

                anchors.right: parent.right
                anchors.top: parent.top
                objectName: "ListSubViewBenchmark fps"

                sourceComponent: Zentra.FPS {}
            }
        }

        QtObject {
            id: benchmarkRunner

            property bool active: false
            property real badFramePercentage: 0
            property int benchmarkScore: 0
            property real droppedFramePercentage: 0
            readonly property int duration: 20
            property real framerateVarianceScore: 0
            property bool halfwayFlagTriggered: false
            property real progress: 0
            property string results: ""
            property var samples: []
            property var statistics: ({})
            property var timestamps: []

            function finalizeBenchmark() {
                statistics = BenchmarkScoring.calculateStatistics(samples, timestamps);
                if (statistics.droppedFramePercentage !== undefined) {
                    droppedFramePercentage = statistics.droppedFramePercentage;
                    badFramePercentage = statistics.badFramePercentage;
                }
                if (statistics.sampleCount >= 2)
                    framerateVarianceScore = statistics.framerateVarianceScore;
                benchmarkScore = BenchmarkScoring.calculateBenchmarkScore(statistics);
                const window = root.window;
                results = BenchmarkScoring.formatResults(statistics, benchmarkScore, {
                    "version": App.appInfo.version,
                    "renderBackend": App.renderBackend,
                    "os": ZentraUtils.getOSInfo(),
                    "devicePixelRatio": window ? window.devicePixelRatio : undefined,
                    "fullscreen": window && typeof window.isFullscreen === "function" ? window.isFullscreen() : false,
                    "userCount": app.userProxyModel ? app.userProxyModel.size : 0,
                    "blurMode": app.settings.faceVideoBlurMode.value,
                    "blurStrength": app.settings.faceVideoBlurStrength.value
                });
                circlesContainer.reset();
                active = false;
                progress = 0;
                console.info(results);
            }

            // Called once per run when half of it is sampled.
            function onHalfwayPoint() {
            }

            function resetBenchmarkData() {
                samples = [];
                timestamps = [];
                statistics = {};
                benchmarkScore = 0;
                progress = 0;
                results = "";
                droppedFramePercentage = 0;
                badFramePercentage = 0;
                framerateVarianceScore = 0;
                halfwayFlagTriggered = false;
            }

            function runBenchmark() {
                circlesContainer.reset();
                resetBenchmarkData();
                active = true;
                benchmarkRunTimer.start();
            }
        }
        Timer {
            id: benchmarkRunTimer

            interval: benchmarkRunner.duration * 1000

            onTriggered: benchmarkRunner.finalizeBenchmark()
        }
        Timer {
            interval: 16
            repeat: true
            running: benchmarkRunTimer.running

            onTriggered: {
                benchmarkRunner.samples.push(fps.value);
                benchmarkRunner.timestamps.push(Date.now());
            }
        }
        Timer {
            interval: Math.floor(benchmarkRunTimer.interval / 20)
            repeat: true
            running: benchmarkRunTimer.running

            onTriggered: circlesContainer.addCircles(100)
        }
        Timer {
            interval: 100
            repeat: true
            running: benchmarkRunner.active

            onTriggered: {
                benchmarkRunner.progress = Math.min(1.0, benchmarkRunner.samples.length * 16 / benchmarkRunTimer.interval);
                if (!benchmarkRunner.halfwayFlagTriggered && benchmarkRunner.progress >= 0.5) {
                    benchmarkRunner.halfwayFlagTriggered = true;
                    benchmarkRunner.onHalfwayPoint();
                }
            }
        }

        Component {
            id: circleComponent

            Rectangle {
                id: circle

                property int durationX: 3000 + Math.floor(Math.random() * 2000)
                property int durationY: 3000 + Math.floor(Math.random() * 2000)
                readonly property real startX: Math.random() * Math.max(0, contentArea.width - 50)
                readonly property real startY: Math.random() * Math.max(0, contentArea.height - 50)
                property real targetX: Math.random() * Math.max(0, contentArea.width - width)
                property real targetY: Math.random() * Math.max(0, contentArea.height - height)

                function randomColor() {
                    return Qt.rgba(Math.random(), Math.random(), Math.random(), 0.7);
                }

                // A new leg from where the circle is to a new target.
                function updateAnimator(animation, horizontal) {
                    const target = Math.random() * Math.max(0, (horizontal ? contentArea.width : contentArea.height) - 50);
                    const duration = 3000 + Math.floor(Math.random() * 2000);
                    if (horizontal) {
                        targetX = target;
                        durationX = duration;
                    } else {
                        targetY = target;
                        durationY = duration;
                    }
                    animation.from = horizontal ? circle.x : circle.y;
                    animation.to = target;
                    animation.duration = duration;
                    animation.start();
                }

                color: randomColor()
                height: 50
                radius: 25
                width: 50
                x: startX
                y: startY

                Component.onCompleted: {
                    contentArea.activeAnimations += 3;
                    colorAnimation.from = color;
                    colorAnimation.to = randomColor();
                    colorAnimation.start();
                }

                OpacityAnimator on opacity {
                    duration: 1000
                    from: 0
                    to: 1
                }
                ScaleAnimator on scale {
                    duration: 2000
                    from: 0.5
                    to: 1
                }
                ColorAnimation {
                    id: colorAnimation

                    duration: 5000 + Math.floor(Math.random() * 3000)
                    property: "color"
                    target: circle

                    onFinished: {
                        from = circle.color;
                        to = circle.randomColor();
                        duration = 5000 + Math.floor(Math.random() * 3000);
                        start();
                    }
                }
                NumberAnimation {
                    id: propertyX

                    duration: circle.durationX
                    easing.type: Easing.InOutQuad
                    from: circle.startX
                    property: "x"
                    running: circlesContainer.usePropertyAnimation
                    target: circle
                    to: circle.targetX

                    onFinished: {
                        if (circlesContainer.usePropertyAnimation)
                            circle.updateAnimator(propertyX, true);
                    }
                }
                NumberAnimation {
                    id: propertyY

                    duration: circle.durationY
                    easing.type: Easing.InOutQuad
                    from: circle.startY
                    property: "y"
                    running: circlesContainer.usePropertyAnimation
                    target: circle
                    to: circle.targetY

                    onFinished: {
                        if (circlesContainer.usePropertyAnimation)
                            circle.updateAnimator(propertyY, false);
                    }
                }
                XAnimator {
                    id: animatorX

                    duration: circle.durationX
                    easing.type: Easing.InOutQuad
                    from: circle.startX
                    running: !circlesContainer.usePropertyAnimation
                    target: circle
                    to: circle.targetX

                    onFinished: {
                        if (!circlesContainer.usePropertyAnimation)
                            circle.updateAnimator(animatorX, true);
                    }
                }
                YAnimator {
                    id: animatorY

                    duration: circle.durationY
                    easing.type: Easing.InOutQuad
                    from: circle.startY
                    running: !circlesContainer.usePropertyAnimation
                    target: circle
                    to: circle.targetY

                    onFinished: {
                        if (!circlesContainer.usePropertyAnimation)
                            circle.updateAnimator(animatorY, false);
                    }
                }
            }
        }
    }

    // A white figure of the metrics box.
    component MetricText: Text {
        color: "white"
        size: 16
        textFormat: Text.PlainText
    }
    // Asks for |count| circles when pressed (not on release), ten times as many
    // with Shift held; from the keyboard, |count|.
    component LoadButton: Button {
        id: loadButton

        property int count: 10

        signal asked(int count)

        width: parent ? parent.width : 0

        onPressed: asked(pointer.active && (pointer.point.modifiers & Qt.ShiftModifier) ? count * 10 : count)

        // Sees the press before the button does, with its modifiers.
        PointHandler {
            id: pointer

            acceptedButtons: Qt.LeftButton
        }
    }
}
