/*
 * Serves the QML tests of the capture with an audio back end, a clock they set and weak references
 * to objects. The fixture must outlive calls of a clock it handed out.
 */
#include "capture_fixtures.h"

#include "audio/bass_audio_backend.h"
#include "audio/engine/null_device_script.h"
#include "stagecapture/qml_media_generator.h"

#include <QDir>
#include <algorithm>
#include <QQmlEngine>

CaptureFixtures::CaptureFixtures(QObject* parent)
    : QObject(parent)
{
}

CaptureFixtures::~CaptureFixtures() = default;

CaptureFixtures* CaptureFixtures::create(QQmlEngine* engine, QJSEngine*)
{
    return new CaptureFixtures(engine);
}

void CaptureFixtures::startAudioBackend()
{
    if (m_backend)
        return;
    // The engine is switched to the null device before the back end is built on it; the check
    // above keeps a second call from resetting it under a living back end.
    audio_engine::testing::resetEngine(audio_engine::testing::Backend::Null);
    m_backend = std::make_unique<BassAudioBackend>();
}

void CaptureFixtures::useTestClock(QObject* generator)
{
    auto* target = qobject_cast<QmlMediaGenerator*>(generator);
    if (!target)
        qFatal("CaptureFixtures.useTestClock: not a QmlMediaGenerator");
    // Captures this, not the value, so later setClock() calls show.
    target->setClockForTesting([this] { return m_clockMs; });
}

void CaptureFixtures::setClock(double msSinceEpoch) { m_clockMs = static_cast<int64_t>(msSinceEpoch); }

int CaptureFixtures::threadCount() const
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

void CaptureFixtures::track(QObject* object)
{
    if (object)
        m_tracked.emplace_back(object);
}

int CaptureFixtures::liveTracked() const
{
    // An object tracked twice counts twice.
    return static_cast<int>(std::count_if(m_tracked.begin(), m_tracked.end(), [](const QPointer<QObject>& object) {
        return !object.isNull();
    }));
}

void CaptureFixtures::forgetTracked() { m_tracked.clear(); }
