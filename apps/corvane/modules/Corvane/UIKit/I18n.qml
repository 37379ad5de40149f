pragma Singleton
import QtQml
import ruzazu

// The one way the interface gets its texts: dTr(context, key) looks the key up
// in the catalogue of the current language (the key itself when there is no
// entry) and makes the calling binding depend on App.languageChangeMarker, so
// every translated binding runs again when the language changes.
QtObject {
    // |disambiguation| and |n| are optional; only plural entries take a count,
    // with an empty disambiguation. A count of 0 is a count like any other
    // ("0 users online"): without one Qt would pick the first form and leave
    // "%n" in the text. A count that is no finite number counts as none.
    function dTr(context, key, disambiguation, n) {
        const marker = App.languageChangeMarker;
        if (typeof key !== "string" || key === "")
            return "" + marker;
        const contextText = typeof context === "string" ? context : "";
        const disambiguationText = typeof disambiguation === "string" ? disambiguation : "";
        const count = typeof n === "number" && isFinite(n) && n >= 0 ? Math.trunc(n) : -1;
        return qsTranslate(contextText, key, disambiguationText, count) + marker;
    }
}
