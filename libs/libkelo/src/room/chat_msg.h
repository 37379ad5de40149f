// One chat message as a row item: the record it was built from, the sender
// name and initials as shown, the text as rich text, and the flags the user
// interface sets (read, replied) and the grouping views compute.
#pragma once

#include "room/chat_msg_info.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringView>
#include <ostream>
#include <string>

class ChatMsg : public QObject {
    Q_OBJECT
    Q_PROPERTY(ChatMsgType::Type type READ type CONSTANT)
    Q_PROPERTY(ChatMsgType::SubType subType READ subType CONSTANT)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString fromUserId READ fromUserId CONSTANT)
    Q_PROPERTY(QDateTime timestamp READ timestamp CONSTANT)
    Q_PROPERTY(QString html READ html NOTIFY htmlChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString fromDisplayName READ fromDisplayName CONSTANT)
    Q_PROPERTY(QString initials READ initials CONSTANT)
    Q_PROPERTY(QString language READ language CONSTANT)
    Q_PROPERTY(QString sourceLanguage READ sourceLanguage CONSTANT)
    Q_PROPERTY(QString subroomId READ subroomId CONSTANT)
    Q_PROPERTY(bool read READ read WRITE setRead NOTIFY readChanged)
    Q_PROPERTY(bool replied READ replied WRITE setReplied NOTIFY repliedChanged)
    Q_PROPERTY(bool firstInGroup READ firstInGroup NOTIFY firstInGroupChanged)
    Q_PROPERTY(bool lastInGroup READ lastInGroup NOTIFY lastInGroupChanged)

public:
    // Words longer than this are never taken for addresses: they stay text,
    // and a huge word costs no pattern match.
    static constexpr qsizetype maxLinkLength = 2048;

    ChatMsg(const QString& displayName, const QString& initials, const ChatMsgInfo& info, const QDateTime& receivedAt);

    // The plain |text| as rich text: everything escaped, line feeds as <br/>,
    // and web addresses (http, https, bare "www.") and e-mail addresses as
    // links. No other scheme is ever linked.
    static QString textToHtml(const QString& text);

    const ChatMsgInfo& info() const { return m_info; }
    ChatMsgType::Type type() const { return m_info.type; }
    ChatMsgType::SubType subType() const { return m_info.subType; }
    const QString& id() const { return m_info.msgId; }
    const QString& fromUserId() const { return m_info.fromUserId; }
    const QDateTime& timestamp() const { return m_info.timestamp; }
    const QString& html() const { return m_html; }
    const QString& text() const { return m_info.text; }
    const QString& fromDisplayName() const { return m_displayName; }
    const QString& initials() const { return m_initials; }
    const QString& language() const { return m_info.language; }
    const QString& sourceLanguage() const { return m_info.sourceLanguage; }
    const QString& subroomId() const { return m_info.subroomId; }
    const QDateTime& receivedAt() const { return m_receivedAt; }
    bool read() const { return m_read; }
    bool replied() const { return m_replied; }
    bool firstInGroup() const { return m_firstInGroup; }
    bool lastInGroup() const { return m_lastInGroup; }

    void setRead(bool read);
    void setReplied(bool replied);
    void setFirstInGroup(bool firstInGroup);
    void setLastInGroup(bool lastInGroup);
    // Replaces the text (and its rich text) when it differs.
    void updateText(const QString& text);

signals:
    void firstInGroupChanged();
    void lastInGroupChanged();
    void readChanged(bool read);
    void repliedChanged(bool replied);
    void textChanged(QString text);
    void htmlChanged(QString html);

private:
    QString m_displayName;
    QString m_initials;
    ChatMsgInfo m_info;
    QString m_html;
    QDateTime m_receivedAt;
    bool m_read = false;
    bool m_replied = false;
    bool m_firstInGroup = true;
    bool m_lastInGroup = true;
};

// "ChatMsg[id=..,time=yyyy-MM-dd HH:mm:ss]", "ChatMsg[nullptr]" for none.
std::ostream& operator<<(std::ostream& os, const ChatMsg* msg);
std::string toText(const ChatMsg* msg);
