.pragma library

// The picture addresses that failed to load in this engine: an item asked
// for one again stays empty without trying (and warning) once more.
const missing = new Set();

function isMissing(url) {
    return missing.has(String(url));
}

function markMissing(url) {
    missing.add(String(url));
}
