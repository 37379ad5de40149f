// The singleton CaptureFixtures of the test-only module CorvaneTest: the audio
// back end that the capture's sound source needs, over the audio engine's
// null device, for the tests of the stage capture.
#pragma once

#include <QObject>
#include <cstdint>
#include <QtQml/qqmlregistration.h>
#include <memory>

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

private:
    std::unique_ptr<BassAudioBackend> m_backend;
    int64_t m_clockMs = 0;
};
