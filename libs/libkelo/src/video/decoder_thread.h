// One slot of the decoder pool: a thread that runs while the slot holds at
// least one decoder, and the number of decoders placed in it.
#pragma once

#include "core/shutdown_handler.h"

#include <QObject>
#include <QThread>

class DecoderThread : public QObject {
    Q_OBJECT

public:
    explicit DecoderThread(ShutdownRegistry* registry);
    ~DecoderThread() override;

    int decoderCount() const { return m_decoderCount; }
    QThread* thread() const { return m_thread; }

    // Starts the slot's thread when it has none, counts |decoder| in and
    // moves it there; its destruction counts it out again.
    void addDecoder(QObject* decoder);

public slots:
    // Reached through the destroyed signal of a placed decoder; the last one
    // ends the slot's thread.
    void removeDecoder(QObject* decoder);

private:
    ShutdownMonitor m_monitor;
    QThread* m_thread = nullptr;
    int m_decoderCount = 0;
};
