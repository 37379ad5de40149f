pragma Singleton
import QtQml
import Corvane.Assets.Icons

// Glyphs for the icon ids the platform sends with its toolbox cards and
// options ("ic_mic_off", "mic_off", "wifi_calling_3").
QtObject {
    // Longer than any icon id; longer ids are refused before any work on them.
    readonly property int __maximumIdLength: 100

    // The glyph of an icon id, or "" when it names no icon (with one warning).
    function iconFromId(iconId: var): string {
        if (iconId === undefined || iconId === null || iconId === "")
            return "";
        const id = String(iconId);
        if (id.length > __maximumIdLength) {
            const cut = id.substring(0, __maximumIdLength);
            console.warn("icon not found!", __propertyName(cut), "; iconId:", cut);
            return "";
        }
        const name = __propertyName(id);
        const glyph = /^[A-Za-z0-9_]+$/.test(id) ? Icons[name] : undefined;
        if (typeof glyph === "string" && glyph !== "")
            return glyph;
        console.warn("icon not found!", name, "; iconId:", id);
        return "";
    }

    // "ic_wifi_calling_3" gives "iconWifiCalling3": the first letter of every
    // word upper-cased, the rest left as it is.
    function __propertyName(id: string): string {
        const words = (id.startsWith("ic_") ? id.substring(3) : id).split("_");
        return "icon" + words.map(word => word.charAt(0).toUpperCase() + word.substring(1)).join("");
    }
}
