import QtQuick
import QtTest
import "qrc:/qt/qml/Corvane/Components/BenchmarkScoring.js" as BenchmarkScoring

// The render benchmark's arithmetic as plain functions: the scores of whole
// runs, the gaps that count as good, bad or dropped frames, a mean of 0, and
// the results text line by line.
TestCase {
    name: "BenchmarkScoring"

    function evenTimes(count, gap) {
        const times = [];
        for (let i = 0; i < count; ++i)
            times.push(i * gap);
        return times;
    }

    function test_scores_of_runs_data() {
        return [
            { tag: "steady 60", samples: [60, 60, 60, 60, 60], times: [0, 16, 32, 48, 64], stability: 100, variance: 100, dropped: 0, bad: 0, score: 100 },
            { tag: "30 with slow ticks", samples: [30, 30, 30, 30, 30], times: evenTimes(5, 33), stability: 30, variance: 100, dropped: 0, bad: 100, score: 58 },
            { tag: "one long gap", samples: [60, 60, 60, 60, 60], times: [0, 16, 32, 48, 148], stability: 0, variance: 100, dropped: 55.6, bad: 11.1, score: 75 },
            { tag: "above 60", samples: [120, 120, 120, 120, 120], times: evenTimes(5, 16), stability: 100, variance: 100, dropped: 0, bad: 0, score: 100 },
            { tag: "50 and 70", samples: [50, 70], times: [0, 16], stability: 100, variance: 16.67, dropped: 0, bad: 0, score: 79 }
        ];
    }

    function test_scores_of_runs(data) {
        const stats = BenchmarkScoring.calculateStatistics(data.samples, data.times);
        fuzzyCompare(stats.frameStabilityScore, data.stability, 0.01);
        fuzzyCompare(stats.framerateVarianceScore, data.variance, 0.01);
        fuzzyCompare(stats.droppedFramePercentage, data.dropped, 0.06);
        fuzzyCompare(stats.badFramePercentage, data.bad, 0.06);
        compare(BenchmarkScoring.calculateBenchmarkScore(stats), data.score);
    }

    function test_statistics_of_two_samples() {
        const stats = BenchmarkScoring.calculateStatistics([70, 50], [0, 16]);
        compare(stats.mean.toFixed(2), "60.00");
        compare(stats.median.toFixed(2), "60.00");
        compare(stats.min, 50);
        compare(stats.max, 70);
        compare(stats.p95, 70);
        compare(stats.p99, 70);
        compare(stats.stdDev.toFixed(2), "10.00");
        compare(stats.variance, 100);
        compare(stats.coefficientOfVariation.toFixed(2), "16.67");
        compare(stats.framerateVarianceScore.toFixed(0), "17");
        compare(stats.sampleCount, 2);
    }

    function test_gaps_data() {
        return [
            { tag: "25 ms is good", gap: 25, dropped: 0, bad: 0 },
            { tag: "26 ms is bad", gap: 26, dropped: 0, bad: 1 },
            { tag: "42 ms drops one frame", gap: 42, dropped: 1, bad: 1 }
        ];
    }

    function test_gaps(data) {
        const result = BenchmarkScoring.calculateFrameStability([60, 60], [0, data.gap]);
        const total = 1 + data.dropped;
        fuzzyCompare(result.droppedFramePercentage, data.dropped / total * 100, 1e-9);
        fuzzyCompare(result.badFramePercentage, data.bad / total * 100, 1e-9);
    }

    function test_too_few_samples_leave_the_shares_out() {
        compare(BenchmarkScoring.calculateFrameStability([60], [0]), { "score": 0 });
        compare(BenchmarkScoring.calculateFrameStability([60, 60], [0]), { "score": 0 });
        compare(BenchmarkScoring.calculateFramerateVarianceScore([60]), 0);
        const stats = BenchmarkScoring.calculateStatistics([-1], [0]);
        compare(stats.mean, -1);
        compare(stats.droppedFramePercentage, undefined);
        compare(BenchmarkScoring.calculateStatistics([], []), {});
        compare(BenchmarkScoring.calculateBenchmarkScore({}), 0);
        compare(BenchmarkScoring.calculateBenchmarkScore(null), 0);
    }

    function test_a_mean_of_zero_prints_nan_and_counts_zero() {
        const stats = BenchmarkScoring.calculateStatistics([0, 0, 0], [0, 16, 32]);
        verify(isNaN(stats.framerateVarianceScore));
        // Mean 0 scores nothing, the stability 100 a quarter.
        compare(BenchmarkScoring.calculateBenchmarkScore(stats), 25);
        const lines = BenchmarkScoring.formatResults(stats, 25, {}).split("\n");
        compare(lines[16], "  Framerate Variance Score: NaN/100");
        compare(lines[17], "  Coefficient of Variation: NaN%");
    }

    function test_results_text() {
        const stats = BenchmarkScoring.calculateStatistics([50, 70], [0, 16]);
        const text = BenchmarkScoring.formatResults(stats, 79, {
            "version": "1.2.3", "renderBackend": "vulkan", "os": "linux x86_64 6.1.0", "devicePixelRatio": 1.5,
            "fullscreen": false, "userCount": 4, "blurMode": 0, "blurStrength": 2
        });
        const dashes = "----------------------------------------";
        const stars = "****************************************";
        compare(text.split("\n"), [
            dashes, "Benchmark Score: 79/100", stars, "Sample Count: 2", "FPS Statistics:", "  Mean: 60.00",
            "  Median: 60.00", "  Min: 50", "  Max: 70", "  p95: 70", "  p99: 70", "Frame Stability Metrics:",
            "  Frame Stability Score: 100/100", "  Dropped Frames: 0.0%", "  Bad Frames: 0.0%",
            "Framerate Variance Metrics:", "  Framerate Variance Score: 17/100", "  Coefficient of Variation: 16.67%",
            "  Standard Deviation: 10.00", stars, "AppInfo: 1.2.3", "RenderBackend: vulkan", "OS: linux x86_64 6.1.0",
            "DPR: 1.5", "Fullscreen: false", "UserCount: 4", stars, "VideoBlurMode: 0", "VideoBlurStrength: 2", dashes
        ]);
        compare(dashes.length, 40);
        verify(!text.endsWith("\n"));
    }

    function test_render_backend_line_data() {
        return [
            { tag: "empty", backend: "", line: "RenderBackend: auto" },
            { tag: "none", backend: undefined, line: "RenderBackend: auto" },
            { tag: "unknown", backend: "glide", line: "RenderBackend: auto" },
            { tag: "known", backend: "opengl", line: "RenderBackend: opengl" }
        ];
    }

    function test_render_backend_line(data) {
        const lines = BenchmarkScoring.formatResults({}, 0, { "renderBackend": data.backend }).split("\n");
        compare(lines[21], data.line);
    }

    function test_a_run_without_samples_keeps_its_lines() {
        const lines = BenchmarkScoring.formatResults(BenchmarkScoring.calculateStatistics([], []), 0, {}).split("\n");
        compare(lines.length, 30);
        compare(lines[1], "Benchmark Score: 0/100");
        compare(lines[3], "Sample Count: n/a");
        compare(lines[5], "  Mean: n/a");
        compare(lines[12], "  Frame Stability Score: n/a/100");
        compare(lines[13], "  Dropped Frames: 0.0%");
        compare(lines[20], "AppInfo: n/a");
    }
}
