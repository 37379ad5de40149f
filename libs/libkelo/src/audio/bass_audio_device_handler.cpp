#include "audio/bass_audio_device_handler.h"

#include "audio/bass_audio_backend.h"

BassAudioDeviceHandler::BassAudioDeviceHandler(BassAudioBackend* backend)
    : m_backend(backend)
{
    connect(this, &BassAudioDeviceHandler::requestInputDeviceChange, this,
        &BassAudioDeviceHandler::setInputDeviceInternal, Qt::QueuedConnection);
    connect(this, &BassAudioDeviceHandler::requestOutputDeviceChange, this,
        &BassAudioDeviceHandler::setOutputDeviceInternal, Qt::QueuedConnection);
}

void BassAudioDeviceHandler::setInputDevice(const QString& id, const QString& name, bool inputOpen)
{
    m_requestedInput = { id, name, inputOpen };
    emit requestInputDeviceChange();
}

void BassAudioDeviceHandler::setOutputDevice(const QString& id, const QString& name, bool outputOpen)
{
    m_requestedOutput = { id, name, outputOpen };
    emit requestOutputDeviceChange();
}

void BassAudioDeviceHandler::setInputDeviceInternal()
{
    if (m_requestedInput == m_appliedInput)
        return;
    const Request request = m_requestedInput;
    if (m_backend->setInputDeviceInternal(request.id, request.name, request.open))
        m_appliedInput = request;
    else
        m_appliedInput = {};
}

void BassAudioDeviceHandler::setOutputDeviceInternal()
{
    if (m_requestedOutput == m_appliedOutput)
        return;
    const Request request = m_requestedOutput;
    if (m_backend->setOutputDeviceInternal(request.id, request.name, request.open))
        m_appliedOutput = request;
    else
        m_appliedOutput = {};
}

void BassAudioDeviceHandler::closeAll()
{
    // Whatever a failed open left initialised is freed too.
    m_requestedInput = m_appliedInput = {};
    m_requestedOutput = m_appliedOutput = {};
    m_backend->setInputDeviceInternal({}, {}, false);
    m_backend->setOutputDeviceInternal({}, {}, false);
}
