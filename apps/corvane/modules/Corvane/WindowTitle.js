// The main window's title from its parts, and the readable fallback of
// toolbox texts. Plain functions of plain values, so the rules can be checked
// one by one.
.pragma library

// Names from the room, its groups and the company: control characters and line
// breaks become blanks, bidirectional embeddings, overrides and isolates go
// (so a name cannot reorder the rest of the title), and each name is cut at
// 256 characters. The title stays plain text.
function sanitizeName(name) {
    const text = String(name === undefined || name === null ? "" : name)
        .replace(/[\u0000-\u001f\u007f-\u009f\u2028\u2029]/g, " ")
        .replace(/[\u202a-\u202e\u2066-\u2069\u200e\u200f\u061c]/g, "");
    return Array.from(text).slice(0, 256).join("");
}

// " (<previewText> <value>)" for a special deploy channel, "" without one. A
// channel "production-testing/<id>" reads as the id's first four characters,
// a hyphen and the build number's last three digits (0 for a number of three
// digits or fewer, or none at all).
function deploymentChannelSuffix(channel, buildNumber, previewText) {
    let value = String(channel === undefined || channel === null ? "" : channel);
    if (value === "")
        return "";
    const match = /production-testing\/([a-z0-9]+)/.exec(value);
    if (match) {
        const digits = String(Math.trunc(Number(buildNumber) || 0));
        const build = /^[0-9]{4,}$/.test(digits) ? digits.slice(-3) : "0";
        value = match[1].slice(0, 4) + "-" + build;
    }
    return " (" + previewText + " " + sanitizeName(value) + ")";
}

// The title, in this order: the capture mark, the product name (unless the
// company hides it), the company, the room with its group or the waiting room,
// the deploy channel and the fuzzer's progress.
//   parts: { capturing, productName, stockBrandingDisabled, companyName,
//            inRoom, roomName, subroomName, inWaitingRoom, waitingRoomText,
//            channelSuffix, fuzzer: { running, eta, progress } or null }
function compose(parts) {
    let title = parts.capturing ? "\ud83d\udd34 " : "";
    let body = "";
    if (!parts.stockBrandingDisabled)
        body = sanitizeName(parts.productName);
    const company = sanitizeName(parts.companyName);
    if (company !== "")
        body += (body !== "" ? " \u2013 " : "") + company;
    if (parts.inRoom) {
        body += (body !== "" ? " \u2013 " : "") + sanitizeName(parts.roomName);
        const subroom = sanitizeName(parts.subroomName);
        if (subroom !== "")
            body += " " + subroom;
        else if (parts.inWaitingRoom)
            body += " " + parts.waitingRoomText;
    }
    title += body + (parts.channelSuffix || "");
    if (parts.fuzzer) {
        title += " | [" + (parts.fuzzer.running ? "Running" : "Stopped") + "] ETA: " + parts.fuzzer.eta + "m "
                 + (Number(parts.fuzzer.progress) * 100).toFixed(1) + "%";
    }
    return title;
}

// A toolbox text that has no translation: "tr_reticulating_splines" reads
// "Reticulating Splines" (after "[dev] " outside production builds).
// |translated| is what the catalogue gave for |source|.
function toolboxText(source, translated, isProductionBuild) {
    const key = String(source === undefined || source === null ? "" : source);
    const result = String(translated === undefined || translated === null ? key : translated);
    if (result !== key || !result.startsWith("tr_"))
        return result;
    const words = result.slice(3).split("_").filter(word => word !== "");
    // A key without words ("tr_") stays as it is.
    const readable = words.length > 0 ? words.map(word => word.charAt(0).toUpperCase() + word.slice(1)).join(" ")
                                      : result;
    return isProductionBuild ? readable : "[dev] " + readable;
}
