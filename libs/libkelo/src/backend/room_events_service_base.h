// A reader of one live room-event stream: it reports the stream's welcome as
// started(), turns notices into change signals and reports the stream's end
// with finished().
#pragma once

#include <QObject>
#include <QString>
#include <atomic>

class RoomEventsServiceBase : public QObject {
    Q_OBJECT

public:
    RoomEventsServiceBase();
    ~RoomEventsServiceBase() override;

    virtual void start() = 0;
    // Marks the reader cancelled; safe from any thread.
    virtual void stop();

    bool isCancelled() const { return m_cancelled.load(); }

signals:
    void started();
    void transcriptionChangeEvent();
    void toolboxChangeEvent();
    void fileShareChangeEvent();
    // |success|: the stream ended with OK or CANCELLED.
    void finished(bool success, bool cancelled, QString peer);

protected:
    std::atomic<bool> m_cancelled { false };
};
