// Applies the backend's device requests on a thread of its own, so that slow
// device calls never stall the interface. Each request overwrites the stored
// one and is applied through a queued call: a burst ends with the last request
// applied, a repeated one costs nothing, a failed one is tried again.
#pragma once

#include <QObject>
#include <QString>

class BassAudioBackend;

class BassAudioDeviceHandler : public QObject {
    Q_OBJECT

public:
    explicit BassAudioDeviceHandler(BassAudioBackend* backend);

    // Closes both devices if open (on the handler's thread).
    void closeAll();

public slots:
    void setInputDevice(const QString& id, const QString& name, bool inputOpen);
    void setOutputDevice(const QString& id, const QString& name, bool outputOpen);
    void setInputDeviceInternal();
    void setOutputDeviceInternal();

signals:
    void requestInputDeviceChange();
    void requestOutputDeviceChange();

private:
    struct Request {
        QString id;
        QString name;
        bool open = false;
        bool operator==(const Request&) const = default;
    };

    BassAudioBackend* m_backend;
    Request m_requestedInput;
    Request m_requestedOutput;
    Request m_appliedInput;
    Request m_appliedOutput;
};
