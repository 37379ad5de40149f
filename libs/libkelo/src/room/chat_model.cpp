/*
 * Stores each message in a row list and in an index by id, and changes both together between the
 * begin and end notices. An arriving message first has its sender resolved, then either updates
 * the message with the same id or is appended, connected and announced. Later changes of a message
 * come back through itemDataChanged(), which finds the row from the signal's sender. On removal a
 * message leaves both containers before it is disconnected and scheduled for deletion.
 */
#include "room/chat_model.h"

#include "directory/keyed_item_list.h"
#include "flog.h"
#include "room/user.h"
#include "room/user_model.h"

#include <QQmlEngine>
#include <algorithm>

ChatModel::ChatModel(UserModel* userModel, QObject* parent)
    : ItemModelBase(QStringLiteral("chat"), parent)
    , m_userModel(userModel)
{
    // Views and checks that read the row as text see the message's text.
    static const bool registered
        = QMetaType::registerConverter<ChatMsg*, QString>([](ChatMsg* msg) { return msg ? msg->text() : QString(); });
    // The static runs the registration once per process, however many models are created; the
    // result itself is not needed.
    Q_UNUSED(registered);
}

ChatModel::~ChatModel()
{
    // The containers are emptied before the first delete, so code that reaches the model while a
    // message is being destroyed finds no dangling pointer.
    const QList<Entry> rows = m_rows;
    m_rows.clear();
    m_index.clear();
    for (const Entry& entry : rows) {
        disconnect(entry.msg, nullptr, this, nullptr);
        delete entry.msg;
    }
}

int ChatModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant ChatModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isItemRole(role))
        return QVariant();
    const int row = index.row();
    ChatMsg* msg = row >= 0 && row < m_rows.size() ? m_rows.at(row).msg : nullptr;
    return QVariant::fromValue(msg);
}

ChatMsg* ChatModel::message(const QString& msgId) const { return m_index.value(msgId).msg; }

void ChatModel::addChatMsg(const ChatMsgInfo& chatMsgInfo)
{
    addChatMsgWithTime(chatMsgInfo, QDateTime::currentDateTime());
}

void ChatModel::addChatMsgWithTime(const ChatMsgInfo& chatMsgInfo, const QDateTime& receivedAt)
{
    // The sender is resolved before the id is looked up, so a transcription line from somebody not
    // in the user model is dropped even if it would only update a known message. For other types
    // the name falls back to the one sent along, then to the user id, and the initials stay empty.
    QString displayName;
    QString initials;
    if (const User* user = m_userModel ? m_userModel->getUserById(chatMsgInfo.fromUserId) : nullptr) {
        displayName = user->name();
        initials = user->userInfo().initials;
    } else if (chatMsgInfo.type == ChatMsgType::Transcription) {
        // Transcription lines are shown only for participants of the room.
        return;
    } else {
        displayName = chatMsgInfo.fromDisplayName.isEmpty() ? chatMsgInfo.fromUserId : chatMsgInfo.fromDisplayName;
    }

    // Only the text changes: name, times and row stay as they were, and newMessage is not emitted
    // again.
    if (ChatMsg* existing = message(chatMsgInfo.msgId)) {
        existing->updateText(chatMsgInfo.text);
        return;
    }

    auto* msg = new ChatMsg(
        displayName, initials, chatMsgInfo, receivedAt.isValid() ? receivedAt : QDateTime::currentDateTime());
    // The message has no parent, so QML could otherwise take it for its own and garbage-collect it
    // while the model still holds it.
    QQmlEngine::setObjectOwnership(msg, QQmlEngine::CppOwnership);

    // A slot run by the text update or the row notices above may have added
    // the id in the meantime; one row per id holds all the same.
    if (m_index.contains(msg->id())) {
        FLOG_WARNING << "chat message with same id already exists in ChatModel" << flog::makeField("obj", this)
                     << flog::makeField("newMsg", toText(msg));
        delete msg;
        return;
    }
    const Entry entry { msg, m_nextSerial++ };
    const int row = int(m_rows.size());
    beginChangeRows(false, row, row);
    m_rows.append(entry);
    m_index.insert(msg->id(), entry);
    endChangeRows(false);

    // A text update emits both textChanged and htmlChanged and so reports the row twice. The
    // replied and grouping flags are not connected; they notify through their own signals only.
    connect(msg, &ChatMsg::readChanged, this, &ChatModel::itemDataChanged);
    connect(msg, &ChatMsg::textChanged, this, &ChatModel::itemDataChanged);
    connect(msg, &ChatMsg::htmlChanged, this, &ChatModel::itemDataChanged);

    // A line counts as translated when its language differs from the spoken one: "de" from source
    // "en" gives true, "en" from "en" false.
    if (msg->type() == ChatMsgType::Transcription)
        emit newLanguage(msg->language(), msg->language() != msg->sourceLanguage());
    emit newMessage(msg);
    emit sizeChanged();
}

// Serials are not reused, so gaps are harmless: after deleting the second of the serials 0, 1, 2
// the rows hold 0 and 2, and searching for 2 gives row 1. The pointer comparison turns a serial
// that is no longer listed into -1.
int ChatModel::rowOf(const Entry& entry) const
{
    const auto it = std::lower_bound(m_rows.cbegin(), m_rows.cend(), entry.serial,
        [](const Entry& row, quint64 serial) { return row.serial < serial; });
    if (it == m_rows.cend() || it->msg != entry.msg)
        return -1;
    return int(it - m_rows.cbegin());
}

void ChatModel::itemDataChanged()
{
    // sender() is null when the slot is called directly, and then nothing happens.
    const auto* msg = qobject_cast<ChatMsg*>(sender());
    if (!msg)
        return;
    const auto it = m_index.constFind(msg->id());
    // The id alone is not enough: the signal must come from the very message listed under it.
    if (it == m_index.cend() || it->msg != msg)
        return;
    const int row = rowOf(*it);
    if (row < 0)
        return;
    // The empty role list tells views that every role of the row may have changed.
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {});
}

void ChatModel::deleteMsg(const QString& msgId)
{
    const auto it = m_index.constFind(msgId);
    const int row = it == m_index.cend() ? -1 : rowOf(*it);
    if (row < 0) {
        FLOG_ERROR << "could not find message" << flog::makeField("obj", this) << flog::makeField("msgId", msgId);
        return;
    }
    // Read before the erase below invalidates the iterator.
    ChatMsg* msg = it->msg;
    beginChangeRows(true, row, row);
    m_rows.removeAt(row);
    m_index.erase(it);
    endChangeRows(true);
    disconnect(msg, nullptr, this, nullptr);
    // Deletion is deferred because slots and views further up the call stack may still use the
    // pointer.
    msg->deleteLater();
    emit sizeChanged();
}

void ChatModel::clearMsgs()
{
    if (!m_rows.isEmpty()) {
        // The copy keeps the pointers reachable for the clean-up after the members have been
        // emptied.
        const QList<Entry> rows = m_rows;
        beginChangeRows(true, 0, int(rows.size()) - 1);
        m_index.clear();
        m_rows.clear();
        endChangeRows(true);
        for (const Entry& entry : rows) {
            disconnect(entry.msg, nullptr, this, nullptr);
            entry.msg->deleteLater();
        }
    }
    // Emitted even when there was nothing to clear.
    emit sizeChanged();
}

void ChatModel::mockChatMsg(const QString& id, const QString& userId, const QString& chatMsg,
    const QString& displayName, const QString& subRoomId)
{
    // Takes the normal path, so a repeated id replaces the text here too. As room chat it is also
    // accepted from an unknown user.
    const ChatMsgInfo info(id, userId, displayName, ChatMsgType::RoomChat, chatMsg, subRoomId,
        QDateTime::currentDateTime(), QStringLiteral("en"), QStringLiteral("en"), ChatMsgType::ToGroup);
    addChatMsgWithTime(info, QDateTime::currentDateTime());
}
