// The room's current audio and video media server lists: asks for them while
// one is missing, treats them as stale once they are older than the maximum
// age, and hands out one server per pick.
#pragma once

#include "transport/media_codec.h"
#include "transport/media_stream.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>

struct MediaServerListSettings {
    // How often a missing list is asked for again.
    std::chrono::milliseconds refreshInterval { 30000 };
    // Lists older than this are asked for again before a pick.
    std::chrono::milliseconds maxListAge { 5000 };
};

class MediaServerListHandler : public QObject {
    Q_OBJECT

public:
    using Settings = MediaServerListSettings;
    using Clock = std::function<QDateTime()>;

    explicit MediaServerListHandler(Settings settings = {}, QObject* parent = nullptr);
    ~MediaServerListHandler() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // The source of "now" for the list ages; the system clock by default.
    void setClock(Clock clock);

    void setLists(const QList<MediaServerInfo>& audioServers, const QList<MediaServerInfo>& videoServers);
    void refreshLists();

    // A server of the list for |type| (audio for Audio, video otherwise); empty
    // while a request is pending, the list is empty, or too old.
    QUrl getBestServer(Media::Type type);

    const QList<MediaServerInfo>& audioServers() const { return m_audioServers; }
    const QList<MediaServerInfo>& videoServers() const { return m_videoServers; }
    bool isRefreshTimerActive() const { return m_refreshTimer.isActive(); }

signals:
    void enabledChanged();
    void listsReceived();
    void requestLists();

private:
    void updateTimer();
    qint64 msecsSince(const QDateTime& time) const;

    bool m_enabled = false;
    QTimer m_refreshTimer;
    QDateTime m_requestTime;
    QDateTime m_receiveTime;
    QList<MediaServerInfo> m_audioServers;
    QList<MediaServerInfo> m_videoServers;
    Settings m_settings;
    Clock m_clock;
};
