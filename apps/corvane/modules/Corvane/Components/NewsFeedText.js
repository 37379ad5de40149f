// The release notes' text before it is shown: no markup of the document's own
// and no picture from anywhere but the news host.
.pragma library

// |url| with a query item that no cache has seen: |stamp| (milliseconds).
function withCacheBuster(url, stamp) {
    return url + (url.indexOf("?") === -1 ? "?_=" : "&_=") + stamp;
}

// Whether the picture address |address| may be fetched: below |origin|
// ("scheme://host[:port]"), or a resource of the application.
function pictureAllowed(address, origin) {
    const value = String(address).trim().replace(/^<|>$/g, "");
    if (value.indexOf("qrc:/") === 0)
        return true;
    return origin !== "" && (value === origin || value.indexOf(origin + "/") === 0);
}

// Outside code: "<" and "&" shown as they stand, so the document's own markup
// stays text; pictures of other hosts give their alternative text, pictures
// by reference are dropped to theirs.
function sanitizeProse(text, origin) {
    let result = text.replace(/&/g, "&amp;").replace(/</g, "&lt;");
    result = result.replace(/!\[([^\]]*)\]\(\s*([^)\s]*)[^)]*\)/g, function (whole, alt, address) {
        return pictureAllowed(address, origin) ? whole : alt;
    });
    result = result.replace(/!\[([^\]]*)\]\[[^\]]*\]/g, "$1");
    return result;
}

// Splits |text| at inline code spans, sanitizing what lies between them.
function sanitizeLine(line, origin) {
    const parts = line.split(/(`+[^`]*`+)/);
    for (let i = 0; i < parts.length; ++i) {
        if (!/^`+[^`]*`+$/.test(parts[i]))
            parts[i] = sanitizeProse(parts[i], origin);
    }
    return parts.join("");
}

// The document as it is shown; |origin| is the news host's "scheme://host".
// Reference definitions of other hosts' pictures can no longer be used: the
// references themselves are dropped.
function preprocess(text, origin) {
    if (!text)
        return "";
    const lines = String(text).split("\n");
    let fenced = false;
    for (let i = 0; i < lines.length; ++i) {
        if (/^\s*(```|~~~)/.test(lines[i])) {
            fenced = !fenced;
            continue;
        }
        if (!fenced)
            lines[i] = sanitizeLine(lines[i], origin);
    }
    return lines.join("\n");
}
