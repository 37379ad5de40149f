/*
 * Exercises groups of typed settings that share an ini file, checking the exact text on disk as
 * well as the values in memory. A setting is created with key, type and default, appended to a
 * group, and takes its stored value once the file is open and key and type are known. A change
 * starts the group's single-shot timer, and either its expiry or the destruction of the group
 * writes the file. Many tests therefore close a group in an inner scope, read the file, and open a
 * second group on the same name to stand for the next run. The settings folder is emptied around
 * each test.
 */
#include "core/dyn_settings.h"
#include "log_capture.h"
#include "utils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QPointF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRect>
#include <QRectF>
#include <QSignalSpy>
#include <QSize>
#include <QSizeF>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString settingsFile(const QString& name) { return utils::filePath(utils::settingsDir(), name); }

// A file that cannot be opened gives a null string, which compares equal to empty text. Tests that
// care whether the file exists ask QFile::exists() instead.
QString readFile(const QString& name)
{
    QFile file(settingsFile(name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// ASSERT_TRUE returns from the enclosing function, so this helper has to return void, and a
// failure here does not stop the calling test. The file is closed, and so flushed, by its
// destructor.
void writeFile(const QString& name, const QByteArray& text)
{
    QDir().mkpath(utils::settingsDir());
    QFile file(settingsFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Finds the timer by type among the group's child objects. It is active while a change waits to be
// written, so tests read it to tell a pending save from a finished one.
QTimer* saveTimer(DynSettings& group) { return group.findChild<QTimer*>(); }

// lstat() describes a symbolic link itself instead of its target. The mask keeps the permission,
// set-id and sticky bits, and a path that cannot be examined gives 0, which none of the expected
// modes equals.
mode_t modeOf(const QString& path)
{
    struct stat status { };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class DynSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(utils::settingsDir()).removeRecursively(); }
    void TearDown() override
    {
        // The bypass flag is static and outlives the test that set it. Left on, it would keep
        // later tests in the same process from loading or saving.
        DynSettings::setGlobalBypassSettings(false);
        QDir(utils::settingsDir()).removeRecursively();
    }

    LogCapture log;
};

// One row of the format table. The key is not stored apart: it is the part of the line before the
// first '=', so "int=-42" yields the key "int".
struct StoredText {
    Setting::Type type;
    QVariant value;
    QVariant defaultValue;
    QString line;
};

} // namespace

// The stored texts are a file format that earlier files rely on.
TEST_F(DynSettingsTest, WritesEveryTypeInTheIniTextOfTheFormat)
{
    // All rows go into one file, so their keys must differ, and each value must differ from its
    // default because equal values are not written. That is why the empty lists have a non-empty
    // default.
    const std::vector<StoredText> rows = {
        { Setting::Bool, true, false, "bool=true" },
        { Setting::Int, -42, 0, "int=-42" },
        { Setting::UInt, 4000000000u, 0u, "uint=4000000000" },
        { Setting::Double, 0.45, 1.0, "double=0.45" },
        { Setting::Point, QPoint(3, -4), QPoint(), "point=@Point(3 -4)" },
        { Setting::PointF, QPointF(1.5, 2), QPointF(),
            "pointf=@Variant(\\0\\0\\0\\x1a?\\xf8\\0\\0\\0\\0\\0\\0@\\0\\0\\0\\0\\0\\0\\0)" },
        { Setting::Size, QSize(640, 480), QSize(), "size=@Size(640 480)" },
        { Setting::SizeF, QSizeF(0.5, 4), QSizeF(),
            "sizef=@Variant(\\0\\0\\0\\x16?\\xe0\\0\\0\\0\\0\\0\\0@\\x10\\0\\0\\0\\0\\0\\0)" },
        { Setting::Rect, QRect(1, 2, 30, 40), QRect(), "rect=@Rect(1 2 30 40)" },
        { Setting::RectF, QRectF(0, 0, 1, 2), QRectF(),
            "rectf=@Variant(\\0\\0\\0\\x14\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0?\\xf0\\0\\0\\0\\0\\0\\0@"
            "\\0\\0\\0\\0\\0\\0\\0)" },
        { Setting::String, "hello world", QString(), "string=hello world" },
        { Setting::String, "@home", QString(), "atstring=@@home" },
        { Setting::StringList, QStringList { "a", "b" }, QStringList(), "stringlist=a, b" },
        { Setting::StringList, QStringList(), QStringList { "x" }, "emptystringlist=@Invalid()" },
        { Setting::List, QVariantList { 1, 2 }, QVariantList(), "list=1, 2" },
        { Setting::List, QVariantList { 7 }, QVariantList(),
            "singlelist=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x2\\0\\0\\0\\a)" },
        { Setting::List, QVariantList(), QVariantList { 1 }, "emptylist=@Invalid()" },
    };

    {
        // The scope ends the group, and its destructor writes the file without waiting for the
        // timer.
        DynSettings group("types.ini", nullptr);
        for (const auto& row : rows) {
            auto* setting = new Setting(row.line.section('=', 0, 0), row.type, row.defaultValue, &group);
            // The setting joins the group before its value changes, so that the group sees the
            // change and has a save pending when it is destroyed.
            group.appendSetting(setting);
            setting->setValue(row.value);
        }
    }
    const QStringList lines = readFile("types.ini").split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "[General]");
    for (const auto& row : rows)
        EXPECT_TRUE(lines.contains(row.line)) << row.line.toStdString() << "\nfile:\n"
                                              << lines.join('\n').toStdString();
    // The extra line is the [General] header: 17 rows make 18 lines. The count also catches lines
    // that no row expects.
    EXPECT_EQ(lines.size(), static_cast<qsizetype>(rows.size()) + 1);

    // A later run reads every value back (list items come back as strings).
    DynSettings group("types.ini", nullptr);
    for (const auto& row : rows) {
        const QString key = row.line.section('=', 0, 0);
        auto* setting = new Setting(key, row.type, row.defaultValue, &group);
        group.appendSetting(setting);
        QVariant expected = row.value;
        // The text "1, 2" carries no element type, so the numbers return as strings. The
        // single-element list is written in the typed form and comes back as the number 7, which
        // is why only this key needs another expectation.
        if (key == "list")
            expected = QVariantList { "1", "2" };
        EXPECT_EQ(setting->value(), expected) << key.toStdString();
    }
    EXPECT_EQ(log.count("Value type from disk or defaultValue is incompatible with Setting"), 0u);
}

TEST_F(DynSettingsTest, ReadsAFileWrittenByAnEarlierRun)
{
    // Each line covers one reading rule: "abc" is no integer, "@@x" is the escaped form of "@x",
    // and @Size holds a structured value.
    writeFile("earlier.ini", "[General]\nflag=true\nlevel=0.45\ncount=abc\nname=@@x\nsize=@Size(3 4)\n");
    DynSettings group("earlier.ini", nullptr);
    auto* flag = new Setting("flag", Setting::Bool, false, &group);
    auto* level = new Setting("level", Setting::Double, 0.1, &group);
    auto* count = new Setting("count", Setting::Int, 5, &group);
    auto* name = new Setting("name", Setting::String, &group);
    auto* size = new Setting("size", Setting::Size, &group);
    // Appending to a group whose file is already open is what loads the stored value, so the
    // checks can follow directly.
    for (Setting* setting : { flag, level, count, name, size })
        group.appendSetting(setting);

    EXPECT_EQ(flag->value(), QVariant(true));
    EXPECT_EQ(level->value(), QVariant(0.45));
    EXPECT_EQ(name->value(), QVariant("@x"));
    EXPECT_EQ(size->value(), QVariant(QSize(3, 4)));
    // Text that is no number: one warning, the default applies, the key goes at the next save.
    EXPECT_EQ(count->value(), QVariant(5));
    const auto warnings = log.withMessage("Value type from disk or defaultValue is incompatible with Setting");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].field("setting").find("key=count"), std::string::npos);
    // The dropped value leaves the default in force, so a new default reaches readers.
    QSignalSpy countChanged(count, &Setting::valueChanged);
    // With no own value in force, the effective value moves from 5 to 6 and the change is
    // signalled. Had the bad text been kept as a value, the new default would stay hidden.
    count->setDefaultValue(6);
    EXPECT_EQ(countChanged.count(), 1);
    EXPECT_EQ(count->value(), QVariant(6));

    // False is the default of this flag, so the save has to drop its line. The same save removes
    // "count", whose text was rejected, and keeps "level", which still differs from its default
    // 0.1.
    flag->setValue(false);
    // The group stays alive here, so the timer has to do the write. An inactive timer shows that
    // the pending save has run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saveTimer(group)->isActive(); }, 5000));
    const QString text = readFile("earlier.ini");
    EXPECT_FALSE(text.contains("count="));
    EXPECT_FALSE(text.contains("flag="));
    EXPECT_TRUE(text.contains("level=0.45"));
}

// A flag takes only what a file holds for one, and a list no plain text; anything else leaves the default.
TEST_F(DynSettingsTest, AFlagOrAListTakesOnlyWhatAFileHoldsForOne)
{
    writeFile("flags.ini", "[General]\na=true\nb=FALSE\nc=1\nd=0\ne=yes please\nf=@Invalid()\ng=2\nkeys=Control\n");
    DynSettings group("flags.ini", nullptr);
    // For a to d the default is the opposite of the expected value, so a pass proves that the text
    // was read. For e, f and g both are the same, as the default must survive.
    const struct {
        const char* key;
        bool defaultValue;
        bool expected;
    } cases[] = { { "a", false, true }, { "b", true, false }, { "c", false, true }, { "d", true, false },
        { "e", false, false }, { "f", true, true }, { "g", false, false } };
    for (const auto& flag : cases) {
        auto* setting = new Setting(flag.key, Setting::Bool, flag.defaultValue, &group);
        group.appendSetting(setting);
        EXPECT_EQ(setting->value(), QVariant(flag.expected)) << flag.key;
    }
    auto* keys = new Setting("keys", Setting::List, QVariantList { 16777249 }, &group);
    group.appendSetting(keys);
    EXPECT_EQ(keys->value(), QVariant(QVariantList { 16777249 }));
    // The three warnings belong to "yes please", "2" and "Control". The @Invalid() entry leaves
    // its default in force without a warning.
    EXPECT_EQ(log.withMessage("Value type from disk or defaultValue is incompatible with Setting").size(), 3u);
}

TEST_F(DynSettingsTest, DebouncesABurstIntoOneWriteAfterTheLastChange)
{
    DynSettings group("burst.ini", nullptr);
    auto* volume = new Setting("volume", Setting::Int, 0, &group);
    group.appendSetting(volume);
    QTimer* timer = saveTimer(group);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isSingleShot());

    volume->setValue(1);
    volume->setValue(2);
    // 300 ms is well inside the 1000 ms interval, so a file at this point would mean that a change
    // was written immediately.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(settingsFile("burst.ini")));
    volume->setValue(3);
    QElapsedTimer sinceLastChange;
    sinceLastChange.start();
    // Every change restarts the one pending write.
    EXPECT_GT(timer->remainingTime(), 900);

    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(settingsFile("burst.ini")); }, 5000));
    // The bound is 900 and not 1000 to leave room for timer inaccuracy.
    EXPECT_GE(sinceLastChange.elapsed(), 900);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(readFile("burst.ini"), "[General]\nvolume=3\n");
}

TEST_F(DynSettingsTest, WritesOnlyValuesThatDifferFromTheirDefaults)
{
    {
        DynSettings group("defaults.ini", nullptr);
        auto* same = new Setting("same", Setting::Int, 7, &group);
        auto* other = new Setting("other", Setting::String, "x", &group);
        group.appendSetting(same);
        group.appendSetting(other);
        same->setValue(7);
        other->setValue("x");
        // The setting does hold an own value of 7 even though it equals the default. The
        // comparison that keeps it out of the file therefore concerns saving, not assigning.
        EXPECT_EQ(same->ownValue(), QVariant(7));
    }
    // With nothing to store, no file is created at all, not even one with an empty section.
    EXPECT_FALSE(QFile::exists(settingsFile("defaults.ini")));

    // A file whose values all returned to their defaults is deleted.
    {
        DynSettings group("defaults.ini", nullptr);
        auto* same = new Setting("same", Setting::Int, 7, &group);
        group.appendSetting(same);
        same->setValue(8);
    }
    EXPECT_TRUE(QFile::exists(settingsFile("defaults.ini")));
    {
        DynSettings group("defaults.ini", nullptr);
        auto* same = new Setting("same", Setting::Int, 7, &group);
        group.appendSetting(same);
        EXPECT_EQ(same->value(), QVariant(8));
        // Returning to the default 7 counts as a change to be saved. The destructor then finds no
        // value left to write and removes the file.
        group.resetSettings();
        EXPECT_EQ(same->value(), QVariant(7));
    }
    EXPECT_FALSE(QFile::exists(settingsFile("defaults.ini")));
}

// The file holds keep=5 while the default is 1, so reading 1 shows that loading was skipped.
// Without the bypass, setting "keep" to its default would remove that line and "added" would gain
// one, so the unchanged text covers both kinds of write.
TEST_F(DynSettingsTest, BypassStopsReadingWritingAndDeletingButNotThePurge)
{
    writeFile("bypass.ini", "[General]\nkeep=5\n");
    DynSettings::setGlobalBypassSettings(true);
    EXPECT_EQ(log.count("changing DynSettings bypass loading and saving"), 1u);
    {
        DynSettings group("bypass.ini", nullptr);
        auto* keep = new Setting("keep", Setting::Int, 1, &group);
        auto* added = new Setting("added", Setting::Int, 1, &group);
        group.appendSetting(keep);
        group.appendSetting(added);
        EXPECT_EQ(keep->value(), QVariant(1));
        keep->setValue(1);
        added->setValue(9);
    }
    EXPECT_EQ(readFile("bypass.ini"), "[General]\nkeep=5\n");

    writeFile("other.ini", "[General]\na=1\n");
    // The bypass is still on here, and the purge nevertheless deletes both files, including one
    // that no group has opened.
    DynSettings::purgeAllLocalSettingsFiles();
    EXPECT_FALSE(QFile::exists(settingsFile("bypass.ini")));
    EXPECT_FALSE(QFile::exists(settingsFile("other.ini")));
}

TEST_F(DynSettingsTest, GroupsSharingAFileKeepEachOthersKeys)
{
    writeFile("shared.ini", "[General]\nlater=1\n");
    // Unique pointers let the test choose the order in which the two groups are destroyed and
    // hence write.
    auto first = std::make_unique<DynSettings>("shared.ini", nullptr);
    auto second = std::make_unique<DynSettings>("shared.ini", nullptr);
    auto* a = new Setting("a", Setting::Int, 0, first.get());
    auto* b = new Setting("b", Setting::Int, 0, second.get());
    first->appendSetting(a);
    second->appendSetting(b);
    // Both changes are pending together, and the second group opened the file before a=1 was
    // written. Its own save must therefore keep what is on disk by then, or the first group's key
    // would be lost.
    a->setValue(1);
    b->setValue(2);
    first.reset();
    second.reset();
    // Also a key of a group that is not alive in this run stays.
    EXPECT_EQ(readFile("shared.ini"), "[General]\na=1\nb=2\nlater=1\n");

    DynSettings again("shared.ini", nullptr);
    auto* b2 = new Setting("b", Setting::Int, 0, &again);
    again.appendSetting(b2);
    EXPECT_EQ(b2->value(), QVariant(2));
    // Back at the default 0, the key has to leave the file. Only this group's own key goes, while
    // "a" and "later" have no member here and stay.
    b2->reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saveTimer(again)->isActive(); }, 5000));
    EXPECT_EQ(readFile("shared.ini"), "[General]\na=1\nlater=1\n");
}

// An empty list differs from its non-empty default, so it needs an explicit entry. If the key were
// simply left out, the next run would read the default back and the removed items would return.
TEST_F(DynSettingsTest, AnEmptiedListStaysEmptyAfterARestart)
{
    {
        DynSettings group("lists.ini", nullptr);
        auto* names = new Setting("names", Setting::StringList, QStringList { "a" }, &group);
        auto* items = new Setting("items", Setting::List, QVariantList { 1 }, &group);
        group.appendSetting(names);
        group.appendSetting(items);
        names->setValue(QStringList());
        items->setValue(QVariantList());
    }
    EXPECT_EQ(readFile("lists.ini"), "[General]\nitems=@Invalid()\nnames=@Invalid()\n");

    DynSettings group("lists.ini", nullptr);
    auto* names = new Setting("names", Setting::StringList, QStringList { "a" }, &group);
    auto* items = new Setting("items", Setting::List, QVariantList { 1 }, &group);
    // Another type reading the same text still falls back to its default.
    auto* other = new Setting("other", Setting::Int, 3, &group);
    group.appendSetting(names);
    group.appendSetting(items);
    group.appendSetting(other);
    EXPECT_EQ(names->value(), QVariant(QStringList()));
    EXPECT_EQ(items->value(), QVariant(QVariantList()));
    EXPECT_EQ(other->value(), QVariant(3));
}

TEST_F(DynSettingsTest, MemberReceivesItsStoredValueWhateverComesLast)
{
    writeFile("qml.ini", "[General]\nlate=4\nearly=2\n");

    // Key and type assigned after the file opened.
    DynSettings group("qml.ini", nullptr);
    // The setting lives on the stack and is declared after the group, so it is destroyed first and
    // leaves the group while that still exists.
    Setting late;
    group.appendSetting(&late);
    late.setKey("late");
    // The key alone is not enough: without a type the stored text cannot be interpreted, so the
    // value stays invalid until setType().
    EXPECT_FALSE(late.value().isValid());
    late.setType(Setting::Int);
    EXPECT_EQ(late.value(), QVariant(4));

    // Member first, file name afterwards (the QML order).
    DynSettings declared;
    QSignalSpy ready(&declared, &DynSettings::localStorageReady);
    Setting early("early", Setting::Int, 0, nullptr);
    declared.appendSetting(&early);
    // No file is open yet, so the default 0 applies. setFilename() then opens the storage and
    // hands the stored 2 to members that were already appended.
    EXPECT_EQ(early.value(), QVariant(0));
    declared.setFilename("qml.ini");
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(early.value(), QVariant(2));

    // The file name can be set once. A second one is logged and ignored, and the explicit call
    // below likewise fails because the storage already exists.
    declared.setFilename("other.ini");
    EXPECT_EQ(log.count("re-assigning filename is not supported."), 1u);
    EXPECT_EQ(declared.filename(), "qml.ini");
    EXPECT_FALSE(declared.initLocalStorage());
    EXPECT_EQ(log.count("local settings storage already created"), 1u);
}

TEST_F(DynSettingsTest, DestroyingTheGroupWritesAPendingChangeAtOnce)
{
    auto group = std::make_unique<DynSettings>("pending.ini", nullptr);
    auto* setting = new Setting("pending", Setting::Bool, false, group.get());
    group->appendSetting(setting);
    setting->setValue(true);
    // An active timer proves that nothing has been written yet, so the text read after reset()
    // must come from the destructor.
    EXPECT_TRUE(saveTimer(*group)->isActive());
    group.reset();
    EXPECT_EQ(readFile("pending.ini"), "[General]\npending=true\n");
}

TEST_F(DynSettingsTest, QmlListPropertyAndLookup)
{
    DynSettings group("list.ini", nullptr);
    QSignalSpy changed(&group, &DynSettings::dataChanged);
    // The list property is used as the QML engine uses it: through its function pointers, with the
    // property itself as first argument.
    auto data = group.data();
    Setting a("a", Setting::Int, 1, nullptr);
    Setting b("b", Setting::Int, 2, nullptr);
    data.append(&data, &a);
    data.append(&data, &b);
    EXPECT_EQ(data.count(&data), 2);
    EXPECT_EQ(data.at(&data, 1), &b);
    // An index one past the end gives nullptr, as does an unknown key below, so callers must check
    // the result.
    EXPECT_EQ(group.settingAt(2), nullptr);
    EXPECT_EQ(group.setting("b"), &b);
    EXPECT_EQ(group.setting("c"), nullptr);
    EXPECT_EQ(toText(&group), "DynSettings[filename=list.ini,localStorageLoaded=yes,count=2]");
    EXPECT_EQ(toText(static_cast<DynSettings*>(nullptr)), "DynSettings[nullptr]");

    data.clear(&data);
    EXPECT_EQ(group.settingsCount(), 0);
    // Two appends and one clear make three signals: clearing a list of two counts as one change.
    EXPECT_EQ(changed.count(), 3);
    // Cleared members no longer schedule saves.
    a.setValue(5);
    EXPECT_FALSE(saveTimer(group)->isActive());

    // A member destroyed by its owner leaves the group.
    {
        // The group does not own this setting. It must drop the entry when the setting is
        // destroyed, or it would keep a dangling pointer.
        Setting temporary("t", Setting::Int, 0, nullptr);
        group.appendSetting(&temporary);
        EXPECT_EQ(group.settingsCount(), 1);
    }
    EXPECT_EQ(group.settingsCount(), 0);
}

TEST_F(DynSettingsTest, AutoDiscoveryCreatesOneMemberPerStoredKey)
{
    writeFile("map.ini", "[General]\nroom1=3\nroom2=7\n");
    DynSettings group("map.ini", nullptr);
    // No members are declared here: the keys come from the file, and the given type applies to
    // each of them because the text alone does not tell it.
    group.autoDiscoverSettings(Setting::Int);
    ASSERT_EQ(group.settingsCount(), 2);
    EXPECT_EQ(group.setting("room1")->value(), QVariant(3));
    EXPECT_EQ(group.setting("room2")->value(), QVariant(7));
    // Discovered settings are children of the group and are deleted with it, so callers must not
    // delete them or keep them longer.
    EXPECT_EQ(group.setting("room2")->parent(), &group);

    // Discovery needs both a valid type and an open file. The two calls that follow each lack one
    // of these and stop with a log entry.
    group.autoDiscoverSettings(Setting::Invalid);
    EXPECT_EQ(log.count("invalid setting type. Aborting."), 1u);
    DynSettings unopened;
    unopened.autoDiscoverSettings(Setting::Int);
    EXPECT_EQ(log.count("no localStorage. Aborting."), 1u);
}

TEST_F(DynSettingsTest, MigratesAFileOnlyWhenTheTargetIsFree)
{
    writeFile("old.ini", "[General]\na=1\n");
    writeFile("taken.ini", "[General]\nb=2\n");
    // An existing target wins: neither file is touched, so values already stored under the new
    // name are not overwritten by older ones.
    DynSettings::migrateSettingsFile("old.ini", "taken.ini");
    EXPECT_TRUE(QFile::exists(settingsFile("old.ini")));
    EXPECT_EQ(readFile("taken.ini"), "[General]\nb=2\n");

    DynSettings::migrateSettingsFile("old.ini", "new.ini");
    EXPECT_FALSE(QFile::exists(settingsFile("old.ini")));
    EXPECT_EQ(readFile("new.ini"), "[General]\na=1\n");
}

// Settings files hold personal data: only their owner may read them,
// whatever the umask, and a name never reaches outside the settings folder.
TEST_F(DynSettingsTest, FilesAreTheOwnersOnlyAndNamesArePlain)
{
    // A mask of 0 takes nothing away from the modes requested at creation. The 0700 and 0600 seen
    // below must therefore be set by the settings code itself. The mask belongs to the whole
    // process and is restored before the checks.
    const mode_t oldMask = ::umask(0);
    {
        auto group = std::make_unique<DynSettings>("private.ini", nullptr);
        auto* setting = new Setting("name", Setting::String, QString(), group.get());
        group->appendSetting(setting);
        setting->setValue(QStringLiteral("Alice"));
    }
    ::umask(oldMask);
    EXPECT_EQ(modeOf(utils::settingsDir()), 0700);
    EXPECT_EQ(modeOf(settingsFile("private.ini")), 0600);

    // The names cover a step to the parent, a subfolder, a backslash as separator, the bare parent
    // name and an absolute path.
    for (const QString& name : { QStringLiteral("../escaped.ini"), QStringLiteral("sub/x.ini"),
             QStringLiteral("..\\x.ini"), QStringLiteral(".."), QStringLiteral("/tmp/abs.ini") }) {
        log.clear();
        {
            DynSettings group(name, nullptr);
            auto* setting = new Setting("k", Setting::Int, 0, &group);
            group.appendSetting(setting);
            // A refused name leaves the group usable in memory, so a value is set to give the
            // destructor a reason to write. The checks after the loop look for files in the two
            // places outside.
            setting->setValue(5);
            EXPECT_FALSE(group.localStorageLoaded()) << name.toStdString();
            EXPECT_TRUE(group.filePath().isEmpty()) << name.toStdString();
        }
        EXPECT_EQ(log.withMessage("refused settings file name").size(), 1u) << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(utils::dataPath("escaped.ini")));
    EXPECT_FALSE(QFile::exists("/tmp/abs.ini"));
    // Migration applies the same rule to its target name, and a refusal leaves the source where it
    // was.
    DynSettings::migrateSettingsFile("private.ini", "../moved.ini");
    EXPECT_TRUE(QFile::exists(settingsFile("private.ini")));
    EXPECT_FALSE(QFile::exists(utils::dataPath("moved.ini")));
}

TEST_F(DynSettingsTest, ASettingsPathThatIsNoRegularFileIsNeverWrittenThrough)
{
    QDir().mkpath(utils::settingsDir());
    const QString target = utils::filePath(utils::settingsDir(), "target.txt");
    writeFile("target.txt", "untouched\n");
    ::chmod(QFile::encodeName(target).constData(), 0644);
    // A link to an ordinary file and a folder carrying an ini name are the two cases. Opening the
    // link for writing would alter its target.
    ASSERT_TRUE(QFile::link(target, settingsFile("linked.ini")));
    QDir().mkpath(settingsFile("folder.ini"));
    for (const char* name : { "linked.ini", "folder.ini" }) {
        SCOPED_TRACE(name);
        log.clear();
        {
            DynSettings group(QString::fromLatin1(name), nullptr);
            auto* setting = new Setting("k", Setting::Int, 0, &group);
            group.appendSetting(setting);
            setting->setValue(6);
            // The value stays in memory; leaving writes it, or would.
            EXPECT_EQ(setting->value().toInt(), 6);
        }
        EXPECT_EQ(log.withMessage("settings file is not a regular file, not writing it").size(), 1u);
    }
    // Content, mode and link are checked separately: they rule out writing through the link,
    // changing permissions through it, and replacing it with a new file.
    EXPECT_EQ(readFile("target.txt"), "untouched\n");
    EXPECT_EQ(modeOf(target), 0644);
    EXPECT_TRUE(QFileInfo(settingsFile("linked.ini")).isSymLink());
    EXPECT_TRUE(QFileInfo(settingsFile("folder.ini")).isDir());
}

TEST_F(DynSettingsTest, AWideFolderIsNarrowedAndAForeignOneRefused)
{
    ASSERT_TRUE(QDir().mkpath(utils::settingsDir()));
    // mkpath() is subject to the umask, so the wide mode is set explicitly.
    ASSERT_EQ(::chmod(QFile::encodeName(utils::settingsDir()).constData(), 0777), 0);
    {
        DynSettings group("wide.ini", nullptr);
        EXPECT_TRUE(group.localStorageLoaded());
    }
    // Nothing was stored in this group, so opening it was enough to narrow the folder from 0777 to
    // 0700.
    EXPECT_EQ(modeOf(utils::settingsDir()), 0700);

    // The skip leaves the test function, but the checks on the wide folder have already run by
    // then and still count.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    // Root could write into this folder whoever owns it. The absence of the file below therefore
    // comes from the ownership check and not from a failed write.
    ASSERT_EQ(::chown(QFile::encodeName(utils::settingsDir()).constData(), 65534, 65534), 0);
    {
        DynSettings group("foreign.ini", nullptr);
        auto* setting = new Setting("k", Setting::Int, 0, &group);
        group.appendSetting(setting);
        setting->setValue(5);
        EXPECT_FALSE(group.localStorageLoaded());
    }
    EXPECT_FALSE(QFile::exists(settingsFile("foreign.ini")));
    const auto refused = log.withMessage("refused settings directory");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].level, flog::WARN);
    EXPECT_EQ(fieldOf(refused[0], "reason"), "owned by another user");
}

TEST_F(DynSettingsTest, QmlDeclaredGroupLoadsAndStoresItsChildren)
{
    writeFile("declared.ini", "[General]\nZoom=3\n");
    // The types must be registered before the component is created, as the QML text imports them
    // by this module name and version.
    qmlRegisterType<DynSettings>("ruzazu", 1, 0, "DynSettings");
    qmlRegisterType<Setting>("ruzazu", 1, 0, "Setting");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import ruzazu 1.0\n"
                      "DynSettings {\n"
                      "    filename: \"declared.ini\"\n"
                      "    property alias zoom: zoomSetting\n"
                      "    Setting { id: zoomSetting; key: \"Zoom\"; type: Setting.Int; defaultValue: 1 }\n"
                      "    Setting { key: \"Names\"; type: Setting.StringList; defaultValue: [\"a\"] }\n"
                      "}\n",
        QUrl());
    // The root object is declared after the engine, so it is also destroyed before it if an
    // assertion leaves the test early.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* group = qobject_cast<DynSettings*>(root.get());
    // Both nested Setting objects become members without an explicit append. The alias adds
    // another name for the first one and does not raise the count.
    ASSERT_EQ(group->settingsCount(), 2);
    Setting* zoom = group->setting("Zoom");
    EXPECT_EQ(zoom->value(), QVariant(3));
    EXPECT_EQ(group->setting("Names")->value(), QVariant(QStringList { "a" }));
    // 1 is the declared default of Zoom, so its stored line has to disappear, while the new Names
    // list is written. The expected file shows both results of the one save on destruction.
    zoom->setValue(1);
    group->setting("Names")->setValue(QStringList { "b", "c" });
    root.reset();
    EXPECT_EQ(readFile("declared.ini"), "[General]\nNames=b, c\n");
}
