// The singleton CaptureFixtures of the test-only module CorvaneTest: the audio
// back end that the capture's sound source needs, over the audio engine's
// null device, for the tests of the stage capture.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class BassAudioBackend;
class QJSEngine;
class QQmlEngine;

class CaptureFixtures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CaptureFixtures(QObject* parent = nullptr);
    ~CaptureFixtures() override;
    static CaptureFixtures* create(QQmlEngine* engine, QJSEngine*);

    // Makes the application's audio back end on the null device, once; it
    // lives until the end of the run.
    Q_INVOKABLE void startAudioBackend();
    // Stamps the frames and sessions of |generator| (a QmlMediaGenerator) with
    // the test's clock, which reads what setClock() last set (0 at first).
    Q_INVOKABLE void useTestClock(QObject* generator);
    Q_INVOKABLE void setClock(double msSinceEpoch);
    // The threads the test process runs now (its entries of /proc/self/task).
    Q_INVOKABLE int threadCount() const;
    // Follows |object| until it is destroyed; liveTracked() counts the
    // followed objects that still exist, forgetTracked() drops them all.
    Q_INVOKABLE void track(QObject* object);
    Q_INVOKABLE int liveTracked() const;
    Q_INVOKABLE void forgetTracked();

private:
    std::unique_ptr<BassAudioBackend> m_backend;
    int64_t m_clockMs = 0;
    std::vector<QPointer<QObject>> m_tracked;
};
