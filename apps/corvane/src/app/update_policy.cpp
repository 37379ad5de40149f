/*
 * Builds the ordered manifest addresses of one update check and names the first reason that
 * forbids updating, from the arguments alone.
 */
#include "update_policy.h"

#include "shell/deploy_channel_model.h"

namespace update_policy {

QString manifestUrlTemplate(const QString& organizationDomain)
{
    // Only the domain is filled in here; %1 to %3 stay for manifestUrls(), so the domain must not
    // contain such markers itself.
    return QStringLiteral("https://%1.") + organizationDomain + QStringLiteral("/%2/%3/version.info");
}

QList<QUrl> manifestUrls(const QString& urlTemplate, const QString& specialDeployChannel,
    DeployChannel::Channel channel, const QString& osName)
{
    QStringList channels;
    if (!specialDeployChannel.isEmpty())
        channels << QStringLiteral("testing/") + specialDeployChannel;
    // The server's paths are case-sensitive and lower case.
    channels << DeployChannelModel::channelName(channel).toLower();
    if (const auto fallback = DeployChannelModel::fallbackChannel(channel))
        channels << DeployChannelModel::channelName(*fallback).toLower();

    QList<QUrl> urls;
    // The three-argument arg() replaces all markers in one pass, so a "%1" inside a channel name
    // is not expanded again. A special channel "foo" fills %2 with "testing/foo", adding a path
    // level.
    for (const QString& name : channels)
        urls << QUrl(urlTemplate.arg(QStringLiteral("assets"), name, osName), QUrl::TolerantMode);
    return urls;
}

// The first match wins: build number 0 in environment "dev" reports the environment. The result
// points to a string literal, so the caller does not free it.
const char* updateBlocker(const UpdateGate& gate)
{
    if (gate.environment == QLatin1String("dev"))
        return "skip update check: environment is 'dev' so no updater will be started";
    if (gate.buildNumber == 0)
        return "skip update check: build number is 0 so this is a personal developer build";
    if (gate.noUpdateEnvironment)
        return "skip update check: automatic updates disabled via the environment variable";
    if (gate.noUpdateOption)
        return "skip update check: auto updates disabled from cmd line";
    return nullptr;
}

} // namespace update_policy
