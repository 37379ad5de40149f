/*
 * Drives a map of settings, addressed by key, against a real ini file: a test gives it a
 * configuration (file, type, default), selects a key, then reads or writes the value under it. The
 * fixture stores a=3 and b=7 before a map exists, so these keys stand for an earlier run, while
 * "c" and "fresh" come into being on first use. Keys are refused until a configuration is set, and
 * values until a key is selected too. Refusals are checked by a log message together with an
 * unchanged value or signal count.
 */
#include "core/dyn_settings_map.h"
#include "log_capture.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString settingsFile(const QString& name) { return utils::filePath(utils::settingsDir(), name); }

class DynSettingsMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(utils::settingsDir()).removeRecursively();
        QDir().mkpath(utils::settingsDir());
        // This QSettings object is local, so its destructor flushes both keys to disk before the
        // test body opens the file.
        QSettings stored(settingsFile("volumes.ini"), QSettings::IniFormat);
        stored.setValue("a", 3);
        stored.setValue("b", 7);
    }
    void TearDown() override { QDir(utils::settingsDir()).removeRecursively(); }

    void configure(DynSettingsMapConfig& config, Setting::Type type = Setting::Int, QVariant defaultValue = 0)
    {
        config.setFilename("volumes.ini");
        config.setType(type);
        config.setDefaultValue(defaultValue);
    }

    LogCapture log;
};

} // namespace

TEST_F(DynSettingsMapTest, LoadsStoredKeysAndCreatesNewOnes)
{
    DynSettingsMapConfig config;
    configure(config);
    DynSettingsMap map;
    // The spies are attached before setConfig(), otherwise the one readyChanged it emits would be
    // missed.
    QSignalSpy ready(&map, &DynSettingsMap::readyChanged);
    QSignalSpy value(&map, &DynSettingsMap::valueChanged);
    QSignalSpy accepts(&map, &DynSettingsMap::acceptsValuesChanged);
    map.setConfig(&config);
    ASSERT_EQ(ready.count(), 1);

    map.setKey("a");
    EXPECT_EQ(map.value(), QVariant(3));
    ASSERT_EQ(value.count(), 1);
    EXPECT_EQ(accepts.count(), 1);
    map.setKey("b");
    EXPECT_EQ(map.value(), QVariant(7));

    map.setKey("c");
    EXPECT_EQ(map.value(), QVariant(0));
    EXPECT_TRUE(log.contains(flog::DEBU, "creating new entry"));
    {
        QSettings stored(settingsFile("volumes.ini"), QSettings::IniFormat);
        EXPECT_FALSE(stored.contains("c")) << "a new entry holds the default and is not written";
    }

    map.setValue(5);
    EXPECT_EQ(map.value(), QVariant(5));
    // The write is delayed, so the file is polled for up to five seconds. A missing "c" converts
    // to 0 and cannot pass for the expected 5.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QSettings(settingsFile("volumes.ini"), QSettings::IniFormat).value("c").toInt() == 5; }, 5000));

    accepts.clear();
    // An empty key deselects: the map stops accepting values and answers with the default 0,
    // although "c" still holds 5.
    map.setKey("");
    EXPECT_EQ(accepts.count(), 1);
    EXPECT_FALSE(accepts.first().first().toBool());
    EXPECT_EQ(map.value(), QVariant(0));
}

TEST_F(DynSettingsMapTest, RefusesValuesItCannotTake)
{
    DynSettingsMap map;
    map.setKey("a");
    EXPECT_TRUE(log.contains(flog::WARN, "not ready yet. rejecting new key"));
    map.setValue(1);
    EXPECT_TRUE(log.contains(flog::WARN, "not ready yet. rejecting new value"));
    EXPECT_FALSE(map.value().isValid());
    EXPECT_TRUE(log.contains(flog::ERRO, "config not set. Returning default QVariant."));

    DynSettingsMapConfig config;
    configure(config);
    map.setConfig(&config);
    map.setValue(1);
    EXPECT_TRUE(log.contains(flog::WARN, "key is not set, cannot assign new value"));

    map.setKey("a");
    QSignalSpy value(&map, &DynSettingsMap::valueChanged);
    // 5.0 is a whole number but arrives as a double. The type decides, not whether the value could
    // be converted.
    map.setValue(5.0);
    const auto refused = log.withMessage("incompatible value");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused.front().field("type given"), std::to_string(QMetaType::Double));
    EXPECT_EQ(refused.front().field("type expected"), "Int");
    map.setValue(QVariant::fromValue(QSize(1, 1)));
    EXPECT_EQ(map.value(), QVariant(3));
    map.setValue(3);
    // The two refused values and the assignment of the 3 already stored all leave the signal
    // silent.
    EXPECT_EQ(value.count(), 0);
}

TEST_F(DynSettingsMapTest, ConfigurationConvertsItsDefaultInEitherOrder)
{
    DynSettingsMapConfig typeFirst;
    typeFirst.setType(Setting::Double);
    typeFirst.setDefaultValue("0.5");
    DynSettingsMapConfig defaultFirst;
    // No type is known yet, so the text "0.5" can only become a number once setType() follows.
    defaultFirst.setDefaultValue("0.5");
    defaultFirst.setType(Setting::Double);
    EXPECT_EQ(typeFirst.defaultValue(), QVariant(0.5));
    EXPECT_EQ(defaultFirst.defaultValue(), QVariant(0.5));
    EXPECT_EQ(toText(&typeFirst), "DynSettingsMapConfig[filename=,type=double,defaultValue=0.5]");

    DynSettingsMapConfig impossible;
    impossible.setFilename("volumes.ini");
    impossible.setType(Setting::Int);
    // A failed conversion also resets the type to Invalid, which is why the map rejects this
    // configuration below despite its usable file name.
    impossible.setDefaultValue("abc");
    EXPECT_TRUE(log.contains(flog::ERRO, "conversion failed"));
    EXPECT_EQ(impossible.type(), Setting::Invalid);
    EXPECT_FALSE(impossible.defaultValue().isValid());

    DynSettingsMap map;
    QSignalSpy ready(&map, &DynSettingsMap::readyChanged);
    map.setConfig(&impossible);
    EXPECT_TRUE(log.contains(flog::ERRO, "rejecting invalid config"));
    map.setConfig(nullptr);
    EXPECT_TRUE(log.contains(flog::ERRO, "rejecting nullptr as config"));
    EXPECT_EQ(ready.count(), 0);
    EXPECT_FALSE(map.ready());

    impossible.setFilename("");
    EXPECT_TRUE(log.contains(flog::ERRO, "invalid config filename"));
    EXPECT_EQ(impossible.filename(), "volumes.ini");
}

TEST_F(DynSettingsMapTest, OutlivesItsConfiguration)
{
    DynSettingsMap map;
    {
        DynSettingsMapConfig config;
        configure(config);
        map.setConfig(&config);
    }
    // The map notices the destruction and drops its pointer, yet "fresh" still gets the default 0
    // and accepts 9.
    EXPECT_EQ(map.config(), nullptr);
    map.setKey("fresh");
    EXPECT_EQ(map.value(), QVariant(0));
    map.setValue(9);
    EXPECT_EQ(map.value(), QVariant(9));
}
