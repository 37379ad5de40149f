.pragma library

// Chat markup as made by the core from another participant's text, without
// anything that would fetch a picture: an image becomes its alternative text,
// and background attributes and url(...) inside tags lose their address.
function withoutPictures(html) {
    if (!html)
        return "";
    // (A tag runs to the first ">" outside quotes.)
    return String(html).replace(/<(?:[^>"']|"[^"]*"|'[^']*')*>/g, tag => {
        if (/^<\s*img\b/i.test(tag)) {
            const alt = /\balt\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+))/i.exec(tag);
            const text = alt ? (alt[1] !== undefined ? alt[1] : alt[2] !== undefined ? alt[2] : alt[3]) : "";
            return text.replace(/</g, "&lt;").replace(/>/g, "&gt;");
        }
        return tag.replace(/\bbackground\s*=/gi, "data-none=").replace(/url\s*\(/gi, "none(");
    });
}
