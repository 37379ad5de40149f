/*
 * Maps the protobuf user source to the enum known to Qt's meta-object system; the default branch
 * catches unlisted values.
 */
#include "directory/user_source.h"

#include "common/userSource.pb.h"

UserSource::Type toUserSourceType(common::UserSource source)
{
    switch (source) {
    case common::CLIENT_APP:
        return UserSource::App;
    case common::FAKE_USER:
        return UserSource::Fake;
    case common::DIAL_IN:
        return UserSource::DialIn;
    default:
        return UserSource::Unknown;
    }
}
