pragma Singleton
import QtQml

// Math of the stage grid, the avatars and analytics.
QtObject {
    // The avatar palette: blue, green, orange, purple, teal, pink, indigo.
    readonly property var __userColors: ["#0370c1", "#166534", "#b05109", "#7c3aed", "#0e7490", "#be185d", "#4338ca"]

    function clamp(value, min, max) {
        return Math.min(Math.max(value, min), max);
    }

    function degreesToRadians(d) {
        return d * Math.PI / 180;
    }

    function distance(x1, y1, x2, y2) {
        return Math.hypot(x2 - x1, y2 - y1);
    }

    // |length| characters of |sourceString| chosen by a generator seeded with
    // the local date (|date|, a Date, stands for today when given): the same
    // source gives the same id all day. A length of 0 means 10; "" for an empty source.
    function generateDailyUniqueId(sourceString, length, date) {
        const source = typeof sourceString === "string" ? sourceString : "";
        if (source.length === 0)
            return "";
        const count = length > 0 ? Math.floor(length) : 10;
        const day = date instanceof Date ? date : new Date();
        let seed = day.getFullYear() * 10000 + (day.getMonth() + 1) * 100 + day.getDate();
        let id = "";
        for (let i = 0; i < count; ++i) {
            seed = (seed * 9301 + 49297) % 233280;
            id += source.charAt(Math.floor(seed / 233280 * source.length));
        }
        return id;
    }

    // 10 characters of 0-9 and A-Z.
    function generatePseudoRandomId() {
        let id = "";
        for (let i = 0; i < 10; ++i)
            id += Math.floor(Math.random() * 36).toString(36).toUpperCase();
        return id;
    }

    // A random integer from |min| up to |max| - 1.
    function getRndInteger(min, max) {
        return Math.floor(Math.random() * (max - min)) + min;
    }

    // The badge colours of a user: fg from the palette by the seed's hash, bg
    // that colour tinted on white at 8 %.
    function getUserColorPair(seed) {
        const text = seed === undefined || seed === null ? "" : String(seed);
        let hash = 0;
        for (let i = 0; i < text.length; ++i)
            hash = ((hash << 5) - hash + text.charCodeAt(i)) | 0;
        const fg = __userColors[Math.abs(hash) % __userColors.length];
        let bg = "#";
        for (let channel = 0; channel < 3; ++channel) {
            const c = parseInt(fg.substr(1 + channel * 2, 2), 16);
            const tinted = Math.floor(0.08 * c + 0.92 * 255 + 0.5);
            bg += (tinted < 16 ? "0" : "") + tinted.toString(16);
        }
        return {
            "bg": bg,
            "fg": fg
        };
    }

    function lerp(a, b, t) {
        return a + (b - a) * t;
    }

    // Linear, not clamped.
    function mapToRange(inputValue, minFrom, maxFrom, minTo, maxTo) {
        return minTo + (inputValue - minFrom) * (maxTo - minTo) / (maxFrom - minFrom);
    }

    function normalize(x, min, max) {
        return (x - min) / (max - min);
    }

    function radiansToDegrees(r) {
        return r * 180 / Math.PI;
    }

    function smoothstep(min, max, value) {
        const t = clamp((value - min) / (max - min), 0, 1);
        return t * t * (3 - 2 * t);
    }
}
