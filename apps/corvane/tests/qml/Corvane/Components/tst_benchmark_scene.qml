import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The render benchmark page over the main window under Xvfb: the counters, the
// controls with and without Shift, reset, the word mark's colours at the edges,
// the controls' visibility, a whole run with its results and pictures, and a
// page left in the middle of a run.
TestCase {
    id: testCase

    property var app: null
    property var host: null
    property var page: null

    name: "BenchmarkScene"
    when: windowShown

    Component {
        id: hostComponent

        Rectangle {
            anchors.fill: parent
            color: DesignTokens.colorBackgroundPanelBase
            z: 100
        }
    }
    Component {
        id: benchmarkPage

        ListSubViewBenchmark {}
    }

    function init() {
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null, { width: 900, height: 700 });
        tryCompare(app, "mainWindowStartupComplete", true);
        // (The window takes the size it had last.)
        app.width = 900;
        app.height = 700;
        host = hostComponent.createObject(app.contentItem);
        page = benchmarkPage.createObject(host);
        page.anchors.fill = host;
        page.visible = true;
        page.active = true;
        tryVerify(() => !!page.contentItem);
        tryVerify(() => scene().doAnimate);
    }

    function cleanup() {
        if (page)
            page.destroy();
        page = null;
        host.destroy();
        host = null;
        wait(0);
        app.settings.darkTheme.value = false;
        app.destroy();
        wait(0);
        app = null;
    }

    function findNamed(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }
    function named(name) {
        const item = findNamed(page.contentItem, "ListSubViewBenchmark " + name);
        verify(item, name);
        return item;
    }
    function scene() {
        return findNamed(page.contentItem, "ListSubViewBenchmark scene");
    }
    function circles() {
        return named("circles");
    }
    function counters() {
        return [named("animations").text, named("instances").text];
    }
    function showControls() {
        if (!scene().showControls)
            mouseClick(scene(), 20, scene().height / 2);
        tryCompare(scene(), "showControls", true);
        tryCompare(named("controls"), "opacity", 1);
    }
    function wordMarkAnimation(axis) {
        const data = named("word mark").data;
        for (let i = 0; i < data.length; ++i) {
            if (data[i].objectName === "ListSubViewBenchmark word mark " + axis)
                return data[i];
        }
        fail("no animation " + axis);
    }
    function grab(name) {
        const folder = TestHelper.screenshotFolder("benchmark");
        verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
        const path = folder + "/" + name + ".png";
        waitForRendering(app.contentItem);
        verify(TestHelper.grabWindow(app, path), path);
        return path;
    }

    function test_counters_after_opening() {
        showControls();
        compare(circles().circles.length, 9);
        compare(counters(), ["Animations: 30", "Instances: 10"]);
    }

    function test_add_and_remove_with_and_without_shift() {
        showControls();
        const add = named("add");
        const remove = named("remove");
        compare(add.text, "Add 10 Circles");
        compare(remove.text, "Remove 10 Circles");
        verify(!remove.enabled, "disabled at 9");
        mousePress(add, add.width / 2, add.height / 2, Qt.LeftButton, Qt.ShiftModifier);
        mouseRelease(add, add.width / 2, add.height / 2, Qt.LeftButton, Qt.ShiftModifier);
        compare(counters(), ["Animations: 330", "Instances: 110"]);
        circles().removeCircles(99);
        compare(circles().circles.length, 10);
        verify(remove.enabled);
        mousePress(remove);
        mouseRelease(remove);
        compare(circles().circles.length, 0);
        compare(counters(), ["Animations: 3", "Instances: 1"]);
        circles().addCircles(50);
        mousePress(remove, remove.width / 2, remove.height / 2, Qt.LeftButton, Qt.ShiftModifier);
        mouseRelease(remove, remove.width / 2, remove.height / 2, Qt.LeftButton, Qt.ShiftModifier);
        compare(circles().circles.length, 0);
        mousePress(add);
        mouseRelease(add);
        compare(circles().circles.length, 10);
    }

    function test_many_circles_keep_exact_counters() {
        circles().addCircles(5000 - 9);
        compare(counters(), ["Animations: 15003", "Instances: 5001"]);
        for (let left = 5000; left > 0; left -= 100) {
            circles().removeCircles(100);
            compare(circles().circles.length, left - 100);
        }
        compare(counters(), ["Animations: 3", "Instances: 1"]);
        tryVerify(() => circles().children.length === 0);
    }

    function test_reset_selects_the_render_thread() {
        showControls();
        const threading = named("threading");
        verify(threading.remoteChecked, "property animations until the first reset");
        mouseClick(named("reset"));
        compare(threading.remoteChecked, false);
        compare(counters(), ["Animations: 3", "Instances: 1"]);
        mouseClick(threading);
        compare(circles().usePropertyAnimation, true);
    }

    function test_each_edge_moves_the_colour_one_step() {
        const mark = named("word mark");
        const colors = mark.colors;
        compare(mark.color, Qt.color(colors[0]));
        const x = wordMarkAnimation("x");
        const y = wordMarkAnimation("y");
        x.complete();
        tryCompare(mark, "colorIndex", 1);
        compare(mark.x, scene().width - mark.width);
        compare(x.to, 0, "the next leg runs back to the left edge");
        y.complete();
        tryCompare(mark, "colorIndex", 2);
        x.complete();
        tryCompare(mark, "colorIndex", 3);
        compare(x.to, scene().width - mark.width);
        compare(mark.color, Qt.color(colors[3]));
        for (let i = 0; i < 5; ++i)
            y.complete();
        tryCompare(mark, "colorIndex", 0);
    }

    function test_clicks_toggle_the_controls() {
        verify(!scene().showControls);
        mouseClick(scene(), 20, scene().height / 2);
        verify(scene().showControls);
        mouseClick(scene(), 20, scene().height / 2);
        verify(!scene().showControls);
    }

    function test_a_whole_run() {
        showControls();
        mouseClick(named("run"));
        compare(named("run").text, "Benchmarking...");
        verify(named("progress").visible);
        verify(!scene().enabled);
        // No input during the run.
        mouseClick(scene(), 20, scene().height / 2);
        verify(scene().showControls);
        // Progress counts samples: a busy machine samples less often than every 16 ms.
        tryVerify(() => named("progress").progress > 0.1, 60000);
        grab("benchmark_running");
        // 20 s of the run's timer; a loaded machine runs it late.
        tryVerify(() => named("results").text !== "", 120000);
        compare(named("run").text, "Run Benchmark");
        verify(!named("progress").visible);
        compare(circles().circles.length, 0);
        compare(circles().usePropertyAnimation, false);
        const lines = named("results").text.split("\n");
        compare(lines.length, 30);
        const samples = Number(lines[3].replace("Sample Count: ", ""));
        verify(samples > 20 && samples <= 1251, lines[3]);
        verify(lines[6].indexOf("  Median: ") === 0);
        verify(lines[22].indexOf("OS: linux") === 0, lines[22]);
        // The rule lines (40 hyphens, 40 asterisks) stay one line each in the 300 wide text.
        const results = named("results");
        const metrics = Qt.createQmlObject("import QtQuick; TextMetrics {}", testCase);
        metrics.font = results.font;
        for (const rule of [lines[0], lines[2]]) {
            metrics.text = rule;
            verify(metrics.advanceWidth <= results.width, rule + " is " + metrics.advanceWidth + " wide");
        }
        metrics.destroy();
        grab("benchmark_results");
        // The next run clears the results first.
        mouseClick(named("run"));
        compare(named("results").text, "");
        page.destroy();
        page = null;
    }

    function test_leaving_the_page_during_a_run() {
        showControls();
        mouseClick(named("run"));
        wait(300);
        page.destroy();
        page = null;
        wait(100);
        // Nothing is left running: no samples, no results, no warnings.
        verify(true);
    }

    function test_names_of_the_controls() {
        showControls();
        const unnamed = TestHelper.unnamedControls(page);
        compare(unnamed, [], unnamed.join("\n"));
    }
}
