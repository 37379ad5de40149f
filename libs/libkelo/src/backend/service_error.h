// The failure codes that services publish, and how the backend's reply status
// and the codes relate.
#pragma once

#include <QObject>

namespace common {
enum ReplyStatusCode : int;
}

class ServiceError : public QObject {
    Q_OBJECT

public:
    enum Code : int {
        NoError = 0,
        VersionOutdated = 1,
        AuthenticationFailed = 2,
        InvalidRoom = 3,
        InternalError = 4,
        InternalClientError = 5,
        OtherClientConnected = 6,
        QuotaExceeded = 7,
        TokenOutdated = 8,
        InsufficientPermissions = 9,
        InvalidAction = 10,
        MeetingEnded = 11,
        RoomDeleted = 12,
        RoomPasscodeInvalid = 13,
        UnknownError = 14,
    };
    Q_ENUM(Code)

    using QObject::QObject;
};

Q_DECLARE_METATYPE(ServiceError::Code)

// The service error a backend reply status stands for; UnknownError for every
// status without its own code.
ServiceError::Code serviceErrorFromReplyStatus(common::ReplyStatusCode status);

// Codes after which the room connection cannot go on.
bool isFatalServiceError(ServiceError::Code code);
// Codes that say the token was refused.
bool isTokenServiceError(ServiceError::Code code);
