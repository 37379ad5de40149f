#include "backend/service_error.h"

#include "common/replyInfo.pb.h"

ServiceError::Code serviceErrorFromReplyStatus(common::ReplyStatusCode status)
{
    switch (status) {
    case common::INTERNAL_ERROR:
        return ServiceError::InternalError;
    case common::AUTHENTICATION_ERROR:
        return ServiceError::AuthenticationFailed;
    case common::ACTION_INVALID:
        return ServiceError::InvalidAction;
    case common::INSUFFICIENT_PERMISSIONS:
        return ServiceError::InsufficientPermissions;
    case common::OTHER_CLIENT_CONNECTED:
        return ServiceError::OtherClientConnected;
    case common::ROOM_ID_INVALID:
    case common::ROOM_INVALID:
    case common::ROOM_NOT_FOUND:
        return ServiceError::InvalidRoom;
    case common::ROOM_PASSCODE_INVALID:
        return ServiceError::RoomPasscodeInvalid;
    case common::ROOM_DELETED:
        return ServiceError::RoomDeleted;
    case common::MEETING_ENDED:
        return ServiceError::MeetingEnded;
    case common::VERSION_OUTDATED:
        return ServiceError::VersionOutdated;
    case common::TOKEN_OUTDATED:
        return ServiceError::TokenOutdated;
    case common::QUOTA_EXCEEDED:
        return ServiceError::QuotaExceeded;
    default:
        return ServiceError::UnknownError;
    }
}

bool isFatalServiceError(ServiceError::Code code)
{
    switch (code) {
    case ServiceError::VersionOutdated:
    case ServiceError::AuthenticationFailed:
    case ServiceError::InvalidRoom:
    case ServiceError::OtherClientConnected:
    case ServiceError::QuotaExceeded:
    case ServiceError::TokenOutdated:
    case ServiceError::InsufficientPermissions:
    case ServiceError::InvalidAction:
    case ServiceError::MeetingEnded:
    case ServiceError::RoomDeleted:
        return true;
    default:
        return false;
    }
}

bool isTokenServiceError(ServiceError::Code code)
{
    return code == ServiceError::AuthenticationFailed || code == ServiceError::TokenOutdated;
}
