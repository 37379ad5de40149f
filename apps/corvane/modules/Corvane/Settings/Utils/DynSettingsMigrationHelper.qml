import QtQml

// Moves a value from a former setting to its new home: nothing when the
// source holds its default; otherwise the target takes the value and the
// source returns to its default (so its key leaves its file and is never moved twice).
QtObject {
    // |migration|: { getSetting: function returning the source Setting, migrateTo: the target Setting }.
    function migrateSetting(migration) {
        const source = migration.getSetting();
        const target = migration.migrateTo;
        if (!source || !target || source.value === source.defaultValue)
            return;
        logMigration(source);
        target.value = source.value;
        source.value = source.defaultValue;
    }
    function logMigration(setting) {
        console.info("setting migration needed;", "key:", setting.key, "value:", setting.value, "default:",
                     setting.defaultValue);
    }
}
