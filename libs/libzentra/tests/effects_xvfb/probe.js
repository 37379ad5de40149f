.pragma library

// Pixel probes of grabbed images: channels as 0…255 integers and a match
// within a tolerance of 2/255 per channel.
const tolerance = 2;

function rgba(image, x, y) {
    const c = image.pixel(x, y);
    return [Math.round(c.r * 255), Math.round(c.g * 255), Math.round(c.b * 255), Math.round(c.a * 255)];
}

// expected: [r, g, b] (or [r, g, b, a]) as reals, which the 8-bit window
// holds clamped to 0…1.
function near(image, x, y, expected, slack) {
    const got = rgba(image, x, y);
    expected = expected.map(v => Math.min(Math.max(v, 0), 1));
    const allowed = tolerance + (slack || 0);
    for (let i = 0; i < expected.length; ++i) {
        if (Math.abs(got[i] - Math.round(expected[i] * 255)) > allowed)
            return false;
    }
    return true;
}

function describe(image, x, y, expected) {
    return "at " + x + "," + y + " got " + rgba(image, x, y) + " expected "
        + expected.map(v => Math.round(Math.min(Math.max(v, 0), 1) * 255));
}

// A premultiplied colour drawn over an opaque background.
function over(premultiplied, alpha, background) {
    return [0, 1, 2].map(i => premultiplied[i] + background[i] * (1 - alpha));
}
