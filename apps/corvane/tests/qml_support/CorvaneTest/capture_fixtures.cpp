#include "capture_fixtures.h"

#include "audio/bass_audio_backend.h"
#include "audio/engine/null_device_script.h"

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
