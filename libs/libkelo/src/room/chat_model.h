// The chat messages of the session in arrival order, one row per message id.
// Senders are looked up in the participant model when a message arrives;
// a repeated id only replaces the text of the message already held. The
// model owns its items and deletes them on a later turn of the event loop
// once they are removed.
#pragma once

#include "core/item_model_base.h"
#include "room/chat_msg.h"
#include "room/chat_msg_info.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

class UserModel;

class ChatModel : public ItemModelBase {
    Q_OBJECT
    Q_PROPERTY(QString invisibleMarker READ invisibleMarker CONSTANT)

public:
    explicit ChatModel(UserModel* userModel, QObject* parent = nullptr);
    ~ChatModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The row's message for the display, edit and user roles; null past the
    // end. Qt's other roles have typed meanings in its views.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QString invisibleMarker() const { return QString(chatInvisibleMarker); }
    // The message under |msgId|, or null.
    ChatMsg* message(const QString& msgId) const;

    // Adds a made-up room-chat message, for trying the chat views by hand.
    Q_INVOKABLE void mockChatMsg(const QString& id, const QString& userId, const QString& chatMsg,
        const QString& displayName, const QString& subRoomId);
    // Kept for the user interface's debug menu; the chat has no translation
    // debugging of its own.
    Q_INVOKABLE void debugTranslations() { }

public slots:
    void addChatMsg(const ChatMsgInfo& chatMsgInfo);
    void addChatMsgWithTime(const ChatMsgInfo& chatMsgInfo, const QDateTime& receivedAt);
    void deleteMsg(const QString& msgId);
    void clearMsgs();
    void itemDataChanged();

signals:
    void newMessage(ChatMsg* msg);
    void newLanguage(QString language, bool translation);

private:
    // A row: the message and its arrival number. Rows only ever grow at the
    // end and keep their order, so the numbers ascend along the rows and a
    // message's row is found by a binary search.
    struct Entry {
        ChatMsg* msg = nullptr;
        quint64 serial = 0;
    };

    int rowOf(const Entry& entry) const;

    QPointer<UserModel> m_userModel;
    QList<Entry> m_rows;
    QMap<QString, Entry> m_index;
    quint64 m_nextSerial = 0;
};
