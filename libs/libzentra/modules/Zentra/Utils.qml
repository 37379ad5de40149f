pragma Singleton
import QtQuick
import Zentra

// Functions shared by the library and the application.
QtObject {
    readonly property string leftToRightMarker: "\u200E"

    // Copies the own enumerable properties of |source| onto |target| (shallow).
    function extend(target, source) {
        if (source === null || source === undefined)
            return target;
        for (const name in source) {
            if (Object.prototype.hasOwnProperty.call(source, name))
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

    // Lower-case letters a to z, digits, underscores and hyphens only.
    function sanitizeForFilename(text) {
        if (!text)
            return "";
        return String(text)
            .normalize("NFKD")
            .replace(/[^A-Za-z0-9_\s-]+/g, "")
            .replace(/\s+/g, "_")
            .replace(/_+/g, "_")
            .replace(/^_/, "")
            .replace(/_$/, "")
            .toLowerCase();
    }
}
