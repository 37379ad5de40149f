#include "shell/core_settings.h"
#include "core/dyn_settings.h"
#include "core/setting.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

QString coreSettingsPath() { return utils::filePath(utils::settingsDir(), coreSettingsFileName); }

std::string describe(const QVariant& value)
{
    return std::string(value.metaType().isValid() ? value.metaType().name() : "invalid") + ":"
        + value.toString().toStdString();
}

class CoreSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(utils::settingsDir()).removeRecursively(); }
    void TearDown() override
    {
        DynSettings::setGlobalBypassSettings(false);
        QDir(utils::settingsDir()).removeRecursively();
    }
};

struct Row {
    const char* key;
    Setting::Type type;
    QVariant defaultValue; // invalid: none
};

// The file's keys in order, with their types and defaults.
const Row kRows[] = {
    { "Language", Setting::String, {} },
    { "DeployChannel", Setting::String, QString("Stable") },
    { "AcceptedWelcome", Setting::Int, {} },
    { "LoginCredentialsSaved", Setting::Bool, {} },
    { "VerboseLog", Setting::Bool, false },
    { "PlatformEnvironment", Setting::String, {} },
    { "CommunicationDeviceAutoConnectEnabled", Setting::Bool, true },
    { "ProxyMode", Setting::String, {} },
    { "ProxyManualHostname", Setting::String, {} },
    { "ProxyManualPort", Setting::Int, {} },
    { "ProxyPreferProxyConnections", Setting::Bool, {} },
    { "VoiceActivationLevel", Setting::Double, 0.45 },
    { "VoiceActivationLevelWithDenoiser", Setting::Double, 0.1 },
    { "VolumeOutputLevel", Setting::Double, 1.0 },
    { "RenderBackend", Setting::String, {} },
    { "LegacyBitBltMode", Setting::Bool, false },
    { "EnableVsync", Setting::Bool, true },
};

void expectDefaults(const DynSettings& settings)
{
    ASSERT_EQ(settings.settingsCount(), int(std::size(kRows)));
    for (int i = 0; i < settings.settingsCount(); ++i) {
        const Row& row = kRows[i];
        const Setting* setting = settings.settingAt(i);
        EXPECT_EQ(setting->key(), row.key) << i;
        EXPECT_EQ(setting->type(), row.type) << row.key;
        EXPECT_EQ(setting->parent(), &settings) << row.key;
        EXPECT_EQ(setting->value().metaType(), Setting::metaTypeOf(row.type)) << row.key;
        if (row.defaultValue.isValid()) {
            EXPECT_EQ(describe(setting->value()), describe(row.defaultValue)) << row.key;
        } else {
            // Nothing stored and no default: the value reads as unset.
            EXPECT_TRUE(setting->value().isNull()) << row.key << " " << describe(setting->value());
        }
    }
}

} // namespace

TEST_F(CoreSettingsTest, KeysTypesAndDefaultsOfAFreshStart)
{
    const auto settings = createCoreSettings();
    EXPECT_EQ(settings->filename(), "core_settings_local.ini");
    EXPECT_TRUE(settings->localStorageLoaded());
    expectDefaults(*settings);
    EXPECT_NE(settings->setting(CoreSettingKeys::AcceptedWelcome)->value(), QVariant(1));
}

TEST_F(CoreSettingsTest, StoredValuesAreReadBackAndWrittenToTheFile)
{
    {
        const auto settings = createCoreSettings();
        settings->setting(CoreSettingKeys::AcceptedWelcome)->setValue(2);
        settings->setting(CoreSettingKeys::EnableVsync)->setValue(false);
        settings->setting(CoreSettingKeys::ProxyManualHostname)->setValue("proxy.example");
        settings->setting(CoreSettingKeys::VoiceActivationLevel)->setValue(0.45); // the default: not stored
    }
    QSettings file(coreSettingsPath(), QSettings::IniFormat);
    EXPECT_EQ(file.allKeys().size(), 3) << file.allKeys().join(',').toStdString();
    EXPECT_EQ(file.value("AcceptedWelcome").toInt(), 2);

    const auto settings = createCoreSettings();
    EXPECT_EQ(settings->setting(CoreSettingKeys::AcceptedWelcome)->value(), QVariant(2));
    EXPECT_EQ(settings->setting(CoreSettingKeys::EnableVsync)->value(), QVariant(false));
    EXPECT_EQ(settings->setting(CoreSettingKeys::ProxyManualHostname)->value(), QVariant("proxy.example"));
}

TEST_F(CoreSettingsTest, BypassReadsDefaultsAndWritesNothing)
{
    {
        const auto settings = createCoreSettings();
        settings->setting(CoreSettingKeys::Language)->setValue("de");
        settings->setting(CoreSettingKeys::LegacyBitBltMode)->setValue(true);
    }
    const QByteArray stored = [] {
        QFile file(coreSettingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(stored.isEmpty());

    DynSettings::setGlobalBypassSettings(true);
    {
        const auto settings = createCoreSettings();
        expectDefaults(*settings);
        settings->setting(CoreSettingKeys::VerboseLog)->setValue(true);
    }
    QFile file(coreSettingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored);
}
