.pragma library

// The render benchmark's arithmetic: statistics of the frame-rate samples,
// the frame stability and frame-rate variance scores, the overall score and
// the results text. Plain functions of their arguments.

// The frame time of 60 frames per second, in milliseconds.
const targetFrameTime = 1000 / 60;
// The render back ends the application knows; any other name reads "auto".
const knownRenderBackends = ["vulkan", "metal", "opengl", "d3d11", "d3d12", "software"];

function isNumber(value) {
    return typeof value === "number" && !isNaN(value);
}

// Statistics of |samples| (frame rates) taken at |timestamps| (ms); an empty
// object without samples. Besides the statistics it carries the shares of
// dropped and bad frames where they could be computed.
function calculateStatistics(samples, timestamps) {
    if (!samples || samples.length === 0)
        return {};
    const sorted = Array.prototype.slice.call(samples).map(Number).sort((a, b) => a - b);
    const n = sorted.length;
    const mean = sorted.reduce((sum, value) => sum + value, 0) / n;
    const variance = sorted.reduce((sum, value) => sum + (value - mean) * (value - mean), 0) / n;
    const stdDev = Math.sqrt(variance);
    const middle = Math.floor(n / 2);
    const stability = calculateFrameStability(samples, timestamps);
    const statistics = {
        "min": sorted[0],
        "max": sorted[n - 1],
        "mean": mean,
        "median": n % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2,
        "stdDev": stdDev,
        "variance": variance,
        "coefficientOfVariation": stdDev / mean * 100,
        "p95": sorted[Math.min(n - 1, Math.floor(n * 0.95))],
        "p99": sorted[Math.min(n - 1, Math.floor(n * 0.99))],
        "sampleCount": n,
        "frameStabilityScore": stability.score,
        "framerateVarianceScore": calculateFramerateVarianceScore(samples)
    };
    if (stability.droppedFramePercentage !== undefined) {
        statistics.droppedFramePercentage = stability.droppedFramePercentage;
        statistics.badFramePercentage = stability.badFramePercentage;
    }
    return statistics;
}

// The frame stability score (0 to 100) from the gaps between |timestamps|,
// with the shares of dropped and bad frames in percent. With fewer than two
// samples, or timestamps that do not match them, the score is 0 and the
// shares are left out.
function calculateFrameStability(samples, timestamps) {
    if (!samples || !timestamps || samples.length < 2 || timestamps.length !== samples.length)
        return { "score": 0 };
    let dropped = 0;
    let bad = 0;
    for (let i = 1; i < timestamps.length; ++i) {
        const frameTime = timestamps[i] - timestamps[i - 1];
        if (frameTime > 2.5 * targetFrameTime) {
            bad += 1;
            dropped += Math.floor(frameTime / targetFrameTime) - 1;
        } else if (frameTime > 1.5 * targetFrameTime) {
            bad += 1;
        }
    }
    const total = (timestamps.length - 1) + dropped;
    const droppedPercentage = dropped / total * 100;
    const badPercentage = bad / total * 100;
    const goodPercentage = 100 - droppedPercentage - badPercentage;
    const score = goodPercentage + 0.3 * badPercentage - 2 * droppedPercentage;
    return {
        "score": Math.max(0, Math.min(100, score)),
        "droppedFramePercentage": droppedPercentage,
        "badFramePercentage": badPercentage
    };
}

// 100 less five times the coefficient of variation, within 0 to 100; 0 with
// fewer than two samples, not a number with a mean of 0.
function calculateFramerateVarianceScore(samples) {
    if (!samples || samples.length < 2)
        return 0;
    const n = samples.length;
    let mean = 0;
    for (let i = 0; i < n; ++i)
        mean += Number(samples[i]);
    mean /= n;
    let variance = 0;
    for (let i = 0; i < n; ++i)
        variance += (samples[i] - mean) * (samples[i] - mean);
    const cv = Math.sqrt(variance / n) / mean * 100;
    if (isNaN(cv))
        return NaN;
    return Math.max(0, Math.min(100, 100 - 5 * cv));
}

// The overall score, 0 to 100: the mean frame rate against 60, the frame
// stability and the variance score, weighted; above 60 frames per second the
// stability counts most.
function calculateBenchmarkScore(stats) {
    if (!stats || !isNumber(stats.mean))
        return 0;
    const fast = stats.mean > 60;
    const meanWeight = fast ? 0.25 : 0.5;
    const stabilityWeight = fast ? 0.6 : 0.25;
    const varianceWeight = fast ? 0.15 : 0.25;
    const meanScore = Math.min(100, stats.mean / 60 * 100);
    const stability = isNumber(stats.frameStabilityScore) ? stats.frameStabilityScore : 0;
    const variance = isNumber(stats.framerateVarianceScore) ? stats.framerateVarianceScore : 0;
    const score = meanScore * meanWeight + stability * stabilityWeight + variance * varianceWeight;
    return Math.floor(score + 0.5);
}

// |value| with |decimals| places (any number in its shortest form without),
// "n/a" where there is none.
function formatValue(value, decimals) {
    if (value === undefined || value === null)
        return "n/a";
    if (typeof value === "number" && decimals !== undefined)
        return value.toFixed(decimals);
    return String(value);
}

// The render back end as the results name it: "auto" unless it is one the
// application knows.
function renderBackendName(name) {
    const text = name ? String(name).toLowerCase() : "";
    return knownRenderBackends.indexOf(text) === -1 ? "auto" : text;
}

// The results text: 30 lines, without a final line feed. |environment| holds
// version, renderBackend, os, devicePixelRatio, fullscreen, userCount,
// blurMode and blurStrength.
function formatResults(stats, score, environment) {
    const s = stats || {};
    const env = environment || {};
    const dashes = "-".repeat(40);
    const stars = "*".repeat(40);
    const dropped = s.droppedFramePercentage !== undefined ? s.droppedFramePercentage : 0;
    const bad = s.badFramePercentage !== undefined ? s.badFramePercentage : 0;
    return [
        dashes,
        "Benchmark Score: " + formatValue(score) + "/100",
        stars,
        "Sample Count: " + formatValue(s.sampleCount),
        "FPS Statistics:",
        "  Mean: " + formatValue(s.mean, 2),
        "  Median: " + formatValue(s.median, 2),
        "  Min: " + formatValue(s.min),
        "  Max: " + formatValue(s.max),
        "  p95: " + formatValue(s.p95),
        "  p99: " + formatValue(s.p99),
        "Frame Stability Metrics:",
        "  Frame Stability Score: " + formatValue(s.frameStabilityScore, 0) + "/100",
        "  Dropped Frames: " + formatValue(dropped, 1) + "%",
        "  Bad Frames: " + formatValue(bad, 1) + "%",
        "Framerate Variance Metrics:",
        "  Framerate Variance Score: " + formatValue(s.framerateVarianceScore, 0) + "/100",
        "  Coefficient of Variation: " + formatValue(s.coefficientOfVariation, 2) + "%",
        "  Standard Deviation: " + formatValue(s.stdDev, 2),
        stars,
        "AppInfo: " + formatValue(env.version),
        "RenderBackend: " + renderBackendName(env.renderBackend),
        "OS: " + formatValue(env.os),
        "DPR: " + formatValue(env.devicePixelRatio),
        "Fullscreen: " + formatValue(env.fullscreen),
        "UserCount: " + formatValue(env.userCount),
        stars,
        "VideoBlurMode: " + formatValue(env.blurMode),
        "VideoBlurStrength: " + formatValue(env.blurStrength),
        dashes
    ].join("\n");
}
