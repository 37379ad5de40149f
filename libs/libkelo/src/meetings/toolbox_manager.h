// The main-thread face of the room toolbox: owns the card and moderator
// control models, runs the toolbox service on "ToolboxServiceThread", passes
// the session's inputs to it and carries out the action an option stands
// for: a web link opens in the browser, an internal action goes to the
// service to be posted.
#pragma once

#include "backend/grpc_shared_channel.h"
#include "core/shutdown_handler.h"
#include "meetings/toolbox_card_info.h"
#include "meetings/toolbox_card_model.h"
#include "meetings/toolbox_option.h"
#include "meetings/toolbox_option_info.h"
#include "meetings/toolbox_option_model.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class ToolboxService;

class ToolboxManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(ToolboxCardModel* cardModel READ cardModel CONSTANT)
    Q_PROPERTY(ToolboxOptionModel* controlModel READ controlModel CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    ToolboxManager(ShutdownRegistry* registry, QObject* parent = nullptr);
    ~ToolboxManager() override;

    ToolboxCardModel* cardModel() { return &m_cardModel; }
    ToolboxOptionModel* controlModel() { return &m_controlModel; }
    // The service's flag; false once shutdown began.
    bool enabled() const;
    // The service on its worker thread, for tests; null once shutdown began.
    ToolboxService* service() const { return m_service; }

    Q_INVOKABLE void processAction(ToolboxOption* option);
    // Opens an external option's |address| in the desktop's browser when it
    // is a web link; any other scheme is refused (logged, false).
    static bool openExternalAddress(const QString& address);

signals:
    void channelChanged(GrpcSharedChannel channel);
    void tokenChanged(QByteArray token);
    void roomIdChanged(QString roomId);
    void localeChanged(QString locale);
    void enabledChanged(bool enabled);
    void requestRefresh();
    void liveServiceConnectedChanged(bool running);
    void processInternalAction(QString id, QString url, QString text);

public slots:
    void setChannel(GrpcSharedChannel channel);
    void setToken(QByteArray token);
    void setRoomId(QString roomId);
    void setLocale(QString locale);
    void setEnabled(bool enabled);
    void onCardsUpdated(QList<ToolboxCardInfo> updatedCards);
    void onCardsRemoved(QSet<QString> removedCardIds);
    void onControlsUpdated(QList<ToolboxOptionInfo> updatedControls);
    void onControlsRemoved(QSet<QString> removedControlIds);

private:
    ShutdownMonitor m_monitor;
    ToolboxCardModel m_cardModel;
    ToolboxOptionModel m_controlModel;
    ToolboxService* m_service;
};
