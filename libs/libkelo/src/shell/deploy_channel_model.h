// The deploy channels this installation may use, in the order they were
// added, with the conversions between channels and their names.
#pragma once

#include "shell/deploy_channel.h"
#include "core/item_model_base.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class DeployChannelModel : public ItemModelBase {
    Q_OBJECT

public:
    explicit DeployChannelModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The row's channel for any role; an empty value outside the rows.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Appends |channel| unless it is already listed.
    void addDeployChannel(DeployChannel::Channel channel);

    // The channel's key text ("Stable" ...), empty for a value without a channel.
    Q_INVOKABLE QString name(int channel) const { return channelName(channel); }
    // The user-interface text of the channel, empty for a value without a channel.
    Q_INVOKABLE QString translateName(int channel) const;

    static QString channelName(int channel);
    // Every channel in enumeration order.
    static QList<DeployChannel::Channel> allChannels();
    // The channel whose key text equals |name| ignoring case; Stable when none does.
    static DeployChannel::Channel channelFromName(const QString& name);
    // The channel whose updates are also offered: Stable for Insider.
    static std::optional<DeployChannel::Channel> fallbackChannel(DeployChannel::Channel channel);

private:
    QList<DeployChannel::Channel> m_rows;
    QSet<DeployChannel::Channel> m_present;
};
