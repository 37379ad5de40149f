/*
 * Keeps a participant's source current and signals only when the dial-in test changes its outcome.
 */
#include "room/user_capabilities.h"

UserCapabilities::UserCapabilities(const UserInfo& info, QObject* parent)
    : QObject(parent)
    , m_source(info.source)
{
}

void UserCapabilities::update(const UserInfo& info)
{
    // Taken before m_source is overwritten, because dialIn() reads that field.
    const bool wasDialIn = dialIn();
    m_source = info.source;
    if (wasDialIn == dialIn())
        return;
    emit canSendVideoChanged();
    emit canReceiveTextMessagesChanged();
    emit canUploadFilesChanged();
}
