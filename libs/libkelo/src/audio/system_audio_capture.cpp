/*
 * Keeps only state: the start and stop calls record a capture type and clear the error flag, the
 * process queries give fixed answers, and a signal goes out only when the paused or error value
 * changes.
 */
#include "audio/system_audio_capture.h"

SystemAudioCapture::SystemAudioCapture(QObject* parent)
    : QObject(parent)
{
}

SystemAudioCapture::~SystemAudioCapture() { stopCapture(); }

void SystemAudioCapture::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    emit pausedChanged(paused);
}

bool SystemAudioCapture::processHasMultipleTopLevelWindows(WindowId) const { return false; }

bool SystemAudioCapture::processMayIncludeSoundFromOtherProcesses(WindowId) const { return false; }

bool SystemAudioCapture::processIsAllowedToShareAudio(WindowId) const { return true; }

void SystemAudioCapture::clearError()
{
    if (!m_hasError)
        return;
    m_hasError = false;
    emit hasErrorChanged(false);
}

void SystemAudioCapture::startApplicationCapture(WindowId windowId)
{
    clearError();
    // The identifier outlives stopCapture() and startSystemCapture(), so it means something only
    // while the type is SingleApplication.
    m_windowId = windowId;
    m_type = SingleApplication;
}

void SystemAudioCapture::startSystemCapture()
{
    clearError();
    m_type = AllApplications;
}

void SystemAudioCapture::stopCapture()
{
    clearError();
    m_type = NoApplication;
}
