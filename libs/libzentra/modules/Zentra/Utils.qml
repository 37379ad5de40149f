pragma Singleton
import QtQuick
import Zentra

// Functions shared by the library and the application.
QtObject {
    readonly property string leftToRightMarker: "\u200E"

    // |text| with the characters HTML gives a meaning to written as entities:
    // what users or peers supply has to pass through it before it goes into
    // rich text (RichText, SelectableText), which would otherwise fetch images
    // and show markup of theirs.
    function escapeHtml(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                           .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
    }

    // Copies the own enumerable properties of |source| onto |target| (shallow).
    function extend(target, source) {
        if (source === null || source === undefined)
            return target;
        // ("Object" here is the library's type, not the JavaScript constructor.)
        const hasOwn = ({}).hasOwnProperty;
        for (const name in source) {
            if (hasOwn.call(source, name))
                target[name] = source[name];
        }
        return target;
    }

    function forceActiveFocusWithLastReason(item) {
        return forceActiveFocusWithLastReasonWithDialogCheck(item, false);
    }

    // Focus with the reason of the user's last focus move, never behind an open
    // dialog unless |disableBehindDialogCheck|.
    function forceActiveFocusWithLastReasonWithDialogCheck(item, disableBehindDialogCheck) {
        const isBehindDialog = !disableBehindDialogCheck && !!item && item.DialogCheck.isBehindDialog;
        return FocusTool.forceActiveFocusWithLastReason(item, isBehindDialog);
    }

    // "mm:ss", or "h:mm:ss" with |useHoursFormat|. A negative or non-finite
    // duration reads as zero.
    function formatDuration(durationMs, useHoursFormat = false) {
        const duration = Number.isFinite(durationMs) && durationMs > 0 ? durationMs : 0;
        const hours = Math.floor(duration / 3600000);
        const minutes = Math.floor((duration % 3600000) / 60000);
        const seconds = Math.floor((duration % 60000) / 1000);
        const twoDigits = value => String(value).padStart(2, "0");
        if (useHoursFormat)
            return hours + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
        return twoDigits(minutes) + ":" + twoDigits(seconds);
    }

    // Sizes of any magnitude (file transfers pass more than 32 bits), cut to whole bytes.
    function formatFileSize(bytes) {
        const size = Number.isFinite(bytes) ? Math.trunc(bytes) : 0;
        if (size < 1024)
            return "< 1 KB";
        if (size < 1048576)
            return Math.round(size / 1024) + " KB";
        if (size < 1073741824)
            return Math.round(size / 1048576) + " MB";
        return Math.round(size / 1073741824) + " GB";
    }

    function getAbsolutePosition(item) {
        if (!item) {
            console.warn("given item is null!");
            return Qt.point(-1, -1);
        }
        return item.mapToItem(null, 0, 0);
    }

    function isObjectEmpty(object) {
        if (object === null || object === undefined)
            return true;
        for (const name in object)
            return false;
        return true;
    }

    // Lower-case letters a to z, digits, underscores and hyphens only: accents
    // and compatibility forms are taken apart, anything without an ASCII base
    // dropped, each run of white space and underscores made one underscore, and
    // one underscore at either end removed. One pass, linear in the text.
    function sanitizeForFilename(text) {
        if (!text)
            return "";
        const normalized = _normalizeInPieces(String(text));
        const kept = [];
        let lastWasUnderscore = false;
        for (let i = 0; i < normalized.length; ++i) {
            const c = normalized.charCodeAt(i);
            if ((c >= 97 && c <= 122) || (c >= 48 && c <= 57) || c === 45) {
                kept.push(normalized[i]);
                lastWasUnderscore = false;
            } else if (c >= 65 && c <= 90) {
                kept.push(String.fromCharCode(c + 32));
                lastWasUnderscore = false;
            } else if (c === 95 || _isWhiteSpace(c)) {
                if (!lastWasUnderscore)
                    kept.push("_");
                lastWasUnderscore = true;
            }
        }
        if (kept.length > 0 && kept[kept.length - 1] === "_")
            kept.pop();
        if (kept.length > 0 && kept[0] === "_")
            kept.shift();
        return kept.join("");
    }

    // NFKD in pieces of about a thousand characters: the engine's normalisation
    // takes time quadratic in the length of a piece. A piece ends before an ASCII
    // character, or, in a long run without one, before a character that is no
    // combining mark and no second half of a surrogate pair.
    function _normalizeInPieces(text) {
        const pieces = [];
        let start = 0;
        while (start < text.length) {
            let end = Math.min(start + 1024, text.length);
            while (end < text.length && text.charCodeAt(end) >= 0x80
                   && (end - start < 4096 || _continuesCharacter(text.charCodeAt(end))))
                ++end;
            pieces.push(text.substring(start, end).normalize("NFKD"));
            start = end;
        }
        return pieces.join("");
    }

    function _continuesCharacter(c) {
        return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
            || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xDC00 && c <= 0xDFFF);
    }

    function _isWhiteSpace(c) {
        return (c >= 9 && c <= 13) || c === 32 || c === 0xA0 || c === 0x1680 || (c >= 0x2000 && c <= 0x200A)
            || c === 0x2028 || c === 0x2029 || c === 0x202F || c === 0x205F || c === 0x3000 || c === 0xFEFF;
    }
}
