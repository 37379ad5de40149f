#pragma once

#include "shell/deploy_channel.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>

// The application's self-update decisions that depend only on values: which
// manifests one check asks for, and whether this build and run may update.
namespace update_policy {

// "https://%1.<domain>/%2/%3/version.info": label, channel text, system name.
QString manifestUrlTemplate(const QString& organizationDomain);

// The manifests one check tries, in order: "testing/<special channel>" when the
// build has a special deploy channel, the current channel's name in lower case,
// and "stable" as the fallback of the insider channel.
QList<QUrl> manifestUrls(const QString& urlTemplate, const QString& specialDeployChannel,
    DeployChannel::Channel channel, const QString& osName);

struct UpdateGate {
    QString environment;
    std::int32_t buildNumber = 0;
    // RUZAZU_NO_UPDATE is set to a true value.
    bool noUpdateEnvironment = false;
    // The noupdate command-line option.
    bool noUpdateOption = false;
};

// Why updates are not allowed, or nullptr when they are. The reasons are the
// log records' messages, checked in this order.
const char* updateBlocker(const UpdateGate& gate);

} // namespace update_policy
