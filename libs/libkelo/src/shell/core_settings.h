// The core settings: the one settings file the program declares in its own
// code, "core_settings_local.ini". The application core reads and writes its
// keys; the user interface reaches the same group.
#pragma once

#include <QLatin1String>
#include <memory>

class DynSettings;

// The keys, shared by every reader of a core setting.
namespace CoreSettingKeys {
inline constexpr QLatin1String Language("Language");
inline constexpr QLatin1String DeployChannel("DeployChannel");
inline constexpr QLatin1String AcceptedWelcome("AcceptedWelcome");
inline constexpr QLatin1String LoginCredentialsSaved("LoginCredentialsSaved");
inline constexpr QLatin1String VerboseLog("VerboseLog");
inline constexpr QLatin1String PlatformEnvironment("PlatformEnvironment");
inline constexpr QLatin1String CommunicationDeviceAutoConnectEnabled("CommunicationDeviceAutoConnectEnabled");
inline constexpr QLatin1String ProxyMode("ProxyMode");
inline constexpr QLatin1String ProxyManualHostname("ProxyManualHostname");
inline constexpr QLatin1String ProxyManualPort("ProxyManualPort");
inline constexpr QLatin1String ProxyPreferProxyConnections("ProxyPreferProxyConnections");
inline constexpr QLatin1String VoiceActivationLevel("VoiceActivationLevel");
inline constexpr QLatin1String VoiceActivationLevelWithDenoiser("VoiceActivationLevelWithDenoiser");
inline constexpr QLatin1String VolumeOutputLevel("VolumeOutputLevel");
inline constexpr QLatin1String RenderBackend("RenderBackend");
inline constexpr QLatin1String LegacyBitBltMode("LegacyBitBltMode");
inline constexpr QLatin1String EnableVsync("EnableVsync");
} // namespace CoreSettingKeys

// The file name of the core settings in the settings folder.
inline constexpr QLatin1String coreSettingsFileName("core_settings_local.ini");

// A new group over the core settings file with its seventeen settings, each
// holding the stored value where the file has one of the right type.
std::unique_ptr<DynSettings> createCoreSettings();
