/*
 * Filters and sorts the ChatMsg pointers that a source model hands out under the display role.
 * Each filter setter stores its value and then emits its changed signal, which the constructor has
 * wired to invalidateFilter, so the rows are tested again by filterAcceptsRow. lessThan orders by
 * time stamp and the constructor sorts descending, so row 0 is the newest message; the clipboard
 * text relies on this. Rows that enter the view pass through onRowsInserted, which announces those
 * that arrived recently.
 */
#include "room/chat_proxy_model.h"

#include "flog.h"
#include "room/chat_msg_info.h"
#include "utils.h"

#include <QLocale>

namespace {

// Gives null for an invalid index and also when the data holds no ChatMsg pointer, so callers must
// test the result.
ChatMsg* messageOf(const QModelIndex& index)
{
    return index.isValid() ? index.data(Qt::DisplayRole).value<ChatMsg*>() : nullptr;
}

} // namespace

ChatProxyModel::ChatProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    connect(this, &ChatProxyModel::filterSubroomIdChanged, this, &ChatProxyModel::invalidateFilter);
    connect(this, &ChatProxyModel::subroomFilterEnabledChanged, this, &ChatProxyModel::invalidateFilter);
    connect(this, &ChatProxyModel::filterReadMessagesChanged, this, &ChatProxyModel::invalidateFilter);
    connect(this, &ChatProxyModel::filterLanguageChanged, this, &ChatProxyModel::invalidateFilter);
    connect(this, &ChatProxyModel::acceptedMessageTypesChanged, this, &ChatProxyModel::invalidateFilter);
    // This listens to the proxy's own signal, so the row numbers are those of the view after
    // filtering and sorting, as messageAt expects.
    connect(this, &QAbstractItemModel::rowsInserted, this, &ChatProxyModel::onRowsInserted);
    sort(0, Qt::DescendingOrder);
}

ChatProxyModel::~ChatProxyModel() = default;

void ChatProxyModel::setFilterSubroomId(const QString& subroomId)
{
    if (subroomId == m_filterSubroomId)
        return;
    m_filterSubroomId = subroomId;
    emit filterSubroomIdChanged();
}

void ChatProxyModel::setSubroomFilterEnabled(bool enabled)
{
    if (enabled == m_subroomFilterEnabled)
        return;
    m_subroomFilterEnabled = enabled;
    emit subroomFilterEnabledChanged();
}

void ChatProxyModel::setFilterReadMessages(bool filter)
{
    if (filter == m_filterReadMessages)
        return;
    m_filterReadMessages = filter;
    emit filterReadMessagesChanged();
}

void ChatProxyModel::setFilterLanguage(const QString& language)
{
    if (language == m_filterLanguage)
        return;
    m_filterLanguage = language;
    // The tags must be ready before the signal below, because the filter runs again while it is
    // emitted.
    m_filterLanguageTags = language.isEmpty() || language == transcriptionOnlyLanguageCode
        ? QStringList()
        : QLocale(language).uiLanguages(); // tags with a hyphen: "de-DE", "de"
    emit filterLanguageChanged(m_filterLanguage);
}

void ChatProxyModel::setAcceptedMessageTypes(const QList<int>& types)
{
    if (types == m_acceptedMessageTypes)
        return;
    m_acceptedMessageTypes = types;
    emit acceptedMessageTypesChanged();
}

ChatMsg* ChatProxyModel::messageAt(int row) const
{
    return row >= 0 && row < rowCount() ? messageOf(index(row, 0)) : nullptr;
}

bool ChatProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const ChatMsg* msg = messageOf(sourceModel()->index(sourceRow, 0, sourceParent));
    if (!msg)
        return false;
    if (m_subroomFilterEnabled && msg->subroomId() != m_filterSubroomId)
        return false;
    // The list starts empty, so a view shows nothing until its accepted types are set.
    if (!m_acceptedMessageTypes.contains(int(msg->type())))
        return false;
    // The language filter touches transcriptions only. With "-" a line passes when its language
    // equals its source language, otherwise when its language is among the tags: for the tags
    // "de-DE" and "de", a line in "de" passes and one in "en" does not.
    if (msg->type() == ChatMsgType::Transcription && !m_filterLanguage.isEmpty()) {
        if (m_filterLanguage == transcriptionOnlyLanguageCode) {
            if (msg->sourceLanguage() != msg->language())
                return false;
        } else if (!m_filterLanguageTags.contains(msg->language())) {
            return false;
        }
    }
    return !(m_filterReadMessages && msg->read());
}

bool ChatProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const ChatMsg* leftChat = messageOf(left);
    if (!leftChat) {
        FLOG_ERROR << "leftChat is not ChatMsg or is null" << flog::makeField("obj", this);
        return false;
    }
    const ChatMsg* rightChat = messageOf(right);
    if (!rightChat) {
        FLOG_ERROR << "rightChat is not ChatMsg or is null" << flog::makeField("obj", this);
        return false;
    }
    return leftChat->timestamp() < rightChat->timestamp();
}

void ChatProxyModel::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent);
    const QDateTime now = QDateTime::currentDateTime();
    for (int row = first; row <= last; ++row) {
        ChatMsg* msg = messageAt(row);
        // Rows also come in when a filter is loosened, so the arrival time decides: with the 2000
        // ms window, a message received at 10:00:00.000 is announced up to and including
        // 10:00:02.000.
        if (msg && now <= msg->receivedAt().addMSecs(newMessageWindowMs))
            emit newMessage(msg);
    }
}

void ChatProxyModel::markAllAsRead()
{
    // Collected first: a view that hides read messages loses each row as it is marked.
    QList<ChatMsg*> messages;
    messages.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        if (ChatMsg* msg = messageAt(row))
            messages.append(msg);
    }
    for (ChatMsg* msg : messages)
        msg->setRead(true);
}

QString ChatProxyModel::clipboardText(const QString& copyrightMessage) const
{
    const QLocale locale;
    QStringList lines;
    // Row 0 is the newest, so counting down gives the oldest first. Messages are parted by an
    // empty line, which row 0 leaves out as the last one.
    for (int row = rowCount() - 1; row >= 0; --row) {
        const ChatMsg* msg = messageAt(row);
        if (!msg)
            continue;
        lines.append(msg->fromDisplayName() + QLatin1String("  ")
            + locale.toString(msg->timestamp().time(), QLocale::ShortFormat));
        lines.append(msg->text());
        if (row != 0)
            lines.append(QString());
    }
    if (!copyrightMessage.isEmpty()) {
        lines.append(QString());
        lines.append(copyrightMessage);
    }
    return lines.join(QLatin1Char('\n'));
}

void ChatProxyModel::copyToClipboard(const QString& copyrightMessage)
{
    utils::copyToClipboard(clipboardText(copyrightMessage));
}
