.pragma library

// The effects' arithmetic, written out again for the expected values of the
// pixel probes.

function clamp(value, low, high) {
    return Math.min(Math.max(value, low), high);
}

// Screen tube: the bent coordinate of the pixel at texture coordinate c.
function crtCurve(cx, cy) {
    const ux = cx * 2 - 1;
    const uy = cy * 2 - 1;
    const bx = ux * (1 + Math.pow(Math.abs(uy) / 5, 2));
    const by = uy * (1 + Math.pow(Math.abs(ux) / 5, 2));
    return [bx * 0.5 + 0.5, by * 0.5 + 0.5];
}

function crtScanline(y, time, height, thickness) {
    const t = Math.max(thickness, 0.1);
    return 1.2 * clamp(0.95 + 0.08 * Math.cos(3.14 * (y + 0.008 * time) * height / t), 0, 1);
}

function crtVignette(x, y) {
    const v = x * y * (1 - x) * (1 - y);
    return clamp(Math.pow(256 * v, 0.3), 0, 1);
}

function crtScaleTime(shutdownTime, speed) {
    const period = 1 / speed + 2;
    const x = 3 * shutdownTime;
    const t = clamp(x - period * Math.floor(x / period), 0, 1 / speed + 1);
    return clamp(t * speed, 0, 1);
}

function luma(c) {
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
}

function fract(x) {
    return x - Math.floor(x);
}

function rgb2hsv(c) {
    const K = [0, -1 / 3, 2 / 3, -1];
    const p = c[1] < c[2] ? [c[2], c[1], K[3], K[2]] : [c[1], c[2], K[0], K[1]];
    const q = c[0] < p[0] ? [p[0], p[1], p[3], c[0]] : [c[0], p[1], p[2], p[0]];
    const d = q[0] - Math.min(q[3], q[1]);
    const e = 1e-10;
    return [Math.abs(q[2] + (q[3] - q[1]) / (6 * d + e)), d / (q[0] + e), q[0]];
}

function hsv2rgb(c) {
    const K = [1, 2 / 3, 1 / 3];
    return K.map(k => c[2] * (1 + (clamp(Math.abs(fract(c[0] + k) * 6 - 3) - 1, 0, 1) - 1) * c[1]));
}

function vibrance(c, amount) {
    const hsv = rgb2hsv(c);
    hsv[1] = hsv[1] + (Math.sqrt(hsv[1]) - hsv[1]) * amount;
    return hsv2rgb(hsv);
}

// A colour as the 8-bit texture holds it.
function quantised(c) {
    return c.map(v => Math.round(v * 255) / 255);
}
