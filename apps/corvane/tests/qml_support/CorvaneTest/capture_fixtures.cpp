#include "capture_fixtures.h"

#include "audio/bass_audio_backend.h"
#include "audio/engine/null_device_script.h"
#include "stagecapture/qml_media_generator.h"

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
    audio_engine::testing::resetEngine(audio_engine::testing::Backend::Null);
    m_backend = std::make_unique<BassAudioBackend>();
}

void CaptureFixtures::useTestClock(QObject* generator)
{
    auto* target = qobject_cast<QmlMediaGenerator*>(generator);
    if (!target)
        qFatal("CaptureFixtures.useTestClock: not a QmlMediaGenerator");
    target->setClockForTesting([this] { return m_clockMs; });
}

void CaptureFixtures::setClock(double msSinceEpoch) { m_clockMs = static_cast<int64_t>(msSinceEpoch); }
