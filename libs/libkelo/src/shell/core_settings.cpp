/*
 * Declares the core settings as a table of key, type and optional default, and builds one Setting
 * per row into a new group that the caller owns.
 */
#include "shell/core_settings.h"

#include "shell/deploy_channel.h"
#include "shell/deploy_channel_model.h"
#include "core/dyn_settings.h"
#include "core/setting.h"

#include <QVariant>

std::unique_ptr<DynSettings> createCoreSettings()
{
    namespace key = CoreSettingKeys;
    // The default is channel number 0, stored by its name because the setting is a string; asking
    // the model for it avoids a second spelling here.
    const QString defaultChannel = DeployChannelModel::channelName(DeployChannel::Channel(0));
    const struct {
        QLatin1String key;
        Setting::Type type;
        QVariant defaultValue; // invalid: none
    } rows[] = {
        { key::Language, Setting::String, {} },
        { key::DeployChannel, Setting::String, defaultChannel },
        { key::AcceptedWelcome, Setting::Int, {} },
        { key::LoginCredentialsSaved, Setting::Bool, {} },
        { key::VerboseLog, Setting::Bool, false },
        { key::PlatformEnvironment, Setting::String, {} },
        { key::CommunicationDeviceAutoConnectEnabled, Setting::Bool, true },
        { key::ProxyMode, Setting::String, {} },
        { key::ProxyManualHostname, Setting::String, {} },
        { key::ProxyManualPort, Setting::Int, {} },
        { key::ProxyPreferProxyConnections, Setting::Bool, {} },
        { key::VoiceActivationLevel, Setting::Double, 0.45 },
        { key::VoiceActivationLevelWithDenoiser, Setting::Double, 0.1 },
        { key::VolumeOutputLevel, Setting::Double, 1.0 },
        { key::RenderBackend, Setting::String, {} },
        { key::LegacyBitBltMode, Setting::Bool, false },
        { key::EnableVsync, Setting::Bool, true },
    };

    // Created before the loop because each setting is given a pointer to the group.
    auto settings = std::make_unique<DynSettings>(coreSettingsFileName, nullptr);
    // isValid() separates "no default" from a default that is false: VerboseLog has a valid
    // variant holding false, while LoginCredentialsSaved has an empty one and takes the
    // constructor without a default.
    for (const auto& row : rows) {
        // Without a default the setting holds the empty value of its type until a value is stored.
        settings->appendSetting(row.defaultValue.isValid()
                ? new Setting(row.key, row.type, row.defaultValue, settings.get())
                : new Setting(row.key, row.type, settings.get()));
    }
    return settings;
}
