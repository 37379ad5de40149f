.pragma library

// Pictures that could not be loaded in this engine. A missing or broken file
// is reported once, by the first item that tries it; later tries (the same
// item as its size settles, or other items showing the same file) leave the
// item empty without loading it again.
const failedSources = new Set();

function mayLoad(source) {
    return !failedSources.has(String(source));
}

function loadFailed(source) {
    failedSources.add(String(source));
}
