// Keeps the joined room's toolbox current. Lives on "ToolboxServiceThread":
// polls the toolbox service for the room's cards and moderator controls,
// reconciles each reply with what it announced before and emits only what is
// new, changed or gone; posts the internal actions of toolbox options (to
// https addresses only). Reports failures to the log.
#pragma once

#include "backend/grpc_shared_channel.h"
#include "meetings/toolbox_card_info.h"
#include "meetings/toolbox_option_info.h"
#include "meetings/toolbox_service_helpers.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QSet>
#include <QSslError>
#include <QString>
#include <QTimer>
#include <atomic>
#include <chrono>

class QNetworkAccessManager;

class ToolboxService : public QObject {
    Q_OBJECT

public:
    explicit ToolboxService(QObject* parent = nullptr);
    ~ToolboxService() override;

    // Read from any thread.
    bool isEnabled() const { return m_enabled.load(); }
    std::chrono::milliseconds refreshInterval() const { return m_refreshInterval; }
    // The refresh timer, for tests on the service's thread.
    QTimer* refreshTimer() const { return m_refreshTimer; }
    // How long an internal action may take; 30 s unless a test shortens it.
    void setActionTimeout(std::chrono::milliseconds timeout) { m_actionTimeout = timeout; }

signals:
    void channelChanged();
    void tokenChanged();
    void roomIdChanged();
    void localeChanged();
    void enabledChanged();
    void cardsUpdated(QList<ToolboxCardInfo> updatedCards);
    void cardsRemoved(QSet<QString> removedCards);
    void controlsUpdated(QList<ToolboxOptionInfo> updatedControls);
    void controlsRemoved(QSet<QString> removedControls);
    // Input as well as output: whoever emits it gets a refresh at once.
    void requestRefresh();

public slots:
    void setChannel(GrpcSharedChannel channel);
    void setToken(QByteArray token);
    void setRoomId(QString roomId);
    void setLocale(QString locale);
    // With |allowRemoval| false (a partial reply) nothing is removed: what the
    // reply leaves out stays until a full reply.
    void processTools(const toolboxServiceHelpers::ProtoCards& cards,
        const toolboxServiceHelpers::ProtoOptions& controls, bool allowRemoval = true);
    void setLiveServiceConnected(bool connected);
    void setEnabled(bool enabled);
    void processInternalAction(QString id, QString url, QString text);
    void refresh();
    void clearCache();
    void clearAndRefreshTimer();
    void onNetworkRequestFinished(QNetworkReply* reply);
    void onSSLErrors(QNetworkReply* reply, QList<QSslError> errors);

private:
    bool isReady() const;
    void scheduleRefresh(std::chrono::milliseconds delay);
    void updateRefreshInterval();
    void logActionFailure(
        QNetworkReply::NetworkError error, const QString& id, const QString& text, const QString& host);

    GrpcSharedChannel m_channel;
    QByteArray m_token;
    QString m_roomId;
    QString m_locale;
    QMap<QString, ToolboxCardInfo> m_cards;
    QMap<QString, ToolboxOptionInfo> m_controls;
    QTimer* m_refreshTimer;
    QNetworkAccessManager* m_network;
    std::chrono::milliseconds m_refreshInterval { 10000 };
    std::chrono::milliseconds m_actionTimeout { 30000 };
    bool m_liveServiceConnected = false;
    std::atomic<bool> m_enabled { false };
};
