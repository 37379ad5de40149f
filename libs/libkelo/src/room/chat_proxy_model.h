// A view of chat messages: only some kinds, optionally only one subroom, one
// language or the unread ones, newest first. It announces messages that
// arrived just now, copies what it shows as plain text and marks everything
// it shows as read. The source is a ChatModel or another chat view.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"
#include "room/chat_msg.h"

#include <QList>
#include <QString>
#include <QStringList>

class ChatProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT
    Q_PROPERTY(QString filterSubroomId READ filterSubroomId WRITE setFilterSubroomId NOTIFY filterSubroomIdChanged)
    Q_PROPERTY(bool subroomFilterEnabled READ subroomFilterEnabled WRITE setSubroomFilterEnabled NOTIFY
            subroomFilterEnabledChanged)
    Q_PROPERTY(
        bool filterReadMessages READ filterReadMessages WRITE setFilterReadMessages NOTIFY filterReadMessagesChanged)
    Q_PROPERTY(QString filterLanguage READ filterLanguage WRITE setFilterLanguage NOTIFY filterLanguageChanged)
    Q_PROPERTY(QList<int> acceptedMessageTypes READ acceptedMessageTypes WRITE setAcceptedMessageTypes NOTIFY
            acceptedMessageTypesChanged)

public:
    // How long after its arrival a message shown by a view counts as new.
    static constexpr qint64 newMessageWindowMs = 2000;

    explicit ChatProxyModel(QObject* parent = nullptr);
    ~ChatProxyModel() override;

    const QString& filterSubroomId() const { return m_filterSubroomId; }
    void setFilterSubroomId(const QString& subroomId);
    bool subroomFilterEnabled() const { return m_subroomFilterEnabled; }
    void setSubroomFilterEnabled(bool enabled);
    bool filterReadMessages() const { return m_filterReadMessages; }
    void setFilterReadMessages(bool filter);
    const QString& filterLanguage() const { return m_filterLanguage; }
    void setFilterLanguage(const QString& language);
    const QList<int>& acceptedMessageTypes() const { return m_acceptedMessageTypes; }
    void setAcceptedMessageTypes(const QList<int>& types);

    // The message shown in |row|, or null.
    ChatMsg* messageAt(int row) const;

    Q_INVOKABLE void markAllAsRead();
    // Puts the shown messages on the clipboard as plain text, oldest first,
    // followed by |copyrightMessage| when it is not empty.
    Q_INVOKABLE void copyToClipboard(const QString& copyrightMessage);
    Q_INVOKABLE void copyToClipboard() { copyToClipboard(QString()); }

signals:
    void filterSubroomIdChanged();
    void subroomFilterEnabledChanged();
    void filterReadMessagesChanged();
    void filterLanguageChanged(QString filterLanguage);
    void acceptedMessageTypesChanged();
    void newMessage(ChatMsg* msg);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

protected slots:
    virtual void onRowsInserted(const QModelIndex& parent, int first, int last);

private:
    QString clipboardText(const QString& copyrightMessage) const;

    QString m_filterSubroomId;
    bool m_subroomFilterEnabled = true;
    bool m_filterReadMessages = false;
    QString m_filterLanguage;
    // The user-interface language tags of |m_filterLanguage|'s locale.
    QStringList m_filterLanguageTags;
    QList<int> m_acceptedMessageTypes;
};
