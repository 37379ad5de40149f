// What a participant's client can do, for the user interface: a participant
// who dialled in by telephone sends no video, reads no text messages and
// uploads no files. Each participant item owns one.
#pragma once

#include "room/user_info.h"

#include <QObject>

class UserCapabilities : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canSendVideo READ canSendVideo NOTIFY canSendVideoChanged)
    Q_PROPERTY(bool canReceiveTextMessages READ canReceiveTextMessages NOTIFY canReceiveTextMessagesChanged)
    Q_PROPERTY(bool canUploadFiles READ canUploadFiles NOTIFY canUploadFilesChanged)

public:
    UserCapabilities(const UserInfo& info, QObject* parent);

    bool canSendVideo() const { return !dialIn(); }
    bool canReceiveTextMessages() const { return !dialIn(); }
    bool canUploadFiles() const { return !dialIn(); }

    // Takes the participant's latest record; the three signals follow a change to or from dial-in.
    void update(const UserInfo& info);

signals:
    void canSendVideoChanged();
    void canReceiveTextMessagesChanged();
    void canUploadFilesChanged();

private:
    bool dialIn() const { return m_source == UserSource::DialIn; }

    // Of the record, only the source tells the capabilities.
    UserSource::Type m_source;
};
