/*
 * Keeps a growing list of update channels without duplicates for item views, and converts between
 * channel values, key texts and translated texts. Rows change in addDeployChannel() alone, which
 * updates the ordered list and the lookup set together. The static conversions need no model
 * object: they read Qt's meta-enum, so they follow the enum's declaration.
 */
#include "shell/deploy_channel_model.h"

#include "flog.h"

#include <QCoreApplication>
#include <QMetaEnum>

namespace {

const char* const translationContext = "deploychannel";

// The context literal here must stay equal to translationContext, since translateName() looks the
// returned key up under that context.
const char* translationKey(int channel)
{
    switch (channel) {
    case DeployChannel::Stable:
        return QT_TRANSLATE_NOOP("deploychannel", "tr_stable");
    case DeployChannel::Beta:
        return QT_TRANSLATE_NOOP("deploychannel", "tr_beta");
    case DeployChannel::Internal:
        return QT_TRANSLATE_NOOP("deploychannel", "tr_internal");
    case DeployChannel::Insider:
        return QT_TRANSLATE_NOOP("deploychannel", "tr_insider");
    default:
        return nullptr;
    }
}

} // namespace

DeployChannelModel::DeployChannelModel(QObject* parent)
    : ItemModelBase(QStringLiteral("channel"), parent)
{
}

// A flat list: a valid parent is itself a row, and rows have no children.
int DeployChannelModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant DeployChannelModel::data(const QModelIndex& index, int role) const
{
    // Every role of ours answers the channel; Qt's own typed roles (size hints,
    // fonts, colours) get nothing, as views expect.
    const bool qtTypedRole = role < Qt::UserRole && role != Qt::DisplayRole && role != Qt::EditRole;
    if (qtTypedRole || !index.isValid() || index.parent().isValid() || index.row() < 0
        || index.row() >= m_rows.size())
        return QVariant();
    return QVariant::fromValue(m_rows.at(index.row()));
}

void DeployChannelModel::addDeployChannel(DeployChannel::Channel channel)
{
    if (m_present.contains(channel))
        return;
    // The size before the append is the new row's index: with two channels listed, the third gets
    // row 2.
    const int row = int(m_rows.size());
    beginChangeRows(false, row, row);
    m_rows.append(channel);
    m_present.insert(channel);
    endChangeRows(false);
    emit sizeChanged();
    FLOG_INFO << "adding deploy channel to model" << flog::makeField("obj", this)
              << flog::makeField("channel", int(channel));
}

QString DeployChannelModel::translateName(int channel) const
{
    const char* key = translationKey(channel);
    return key ? QCoreApplication::translate(translationContext, key) : QString();
}

QString DeployChannelModel::channelName(int channel)
{
    const char* key = QMetaEnum::fromType<DeployChannel::Channel>().valueToKey(channel);
    return key ? QString::fromLatin1(key) : QString();
}

QList<DeployChannel::Channel> DeployChannelModel::allChannels()
{
    // Built once, on the first call, from the enum's keys in declaration order.
    static const QList<DeployChannel::Channel> channels = [] {
        QList<DeployChannel::Channel> all;
        const QMetaEnum meta = QMetaEnum::fromType<DeployChannel::Channel>();
        for (int i = 0; i < meta.keyCount(); ++i)
            all.append(static_cast<DeployChannel::Channel>(meta.value(i)));
        return all;
    }();
    return channels;
}

DeployChannel::Channel DeployChannelModel::channelFromName(const QString& name)
{
    // "INSIDER" passes three keys and matches the fourth, while an empty or unknown name runs out
    // of keys and gives Stable.
    for (const DeployChannel::Channel channel : allChannels()) {
        if (channelName(channel).compare(name, Qt::CaseInsensitive) == 0)
            return channel;
    }
    return DeployChannel::Stable;
}

std::optional<DeployChannel::Channel> DeployChannelModel::fallbackChannel(DeployChannel::Channel channel)
{
    // A single step: Stable itself has no further fallback.
    if (channel == DeployChannel::Insider)
        return DeployChannel::Stable;
    return std::nullopt;
}
