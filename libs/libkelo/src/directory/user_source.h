// How a user takes part: through the app, by dialling in, or as a fake user.
#pragma once

#include <QObject>

namespace common {
enum UserSource : int;
}

class UserSource {
    Q_GADGET

public:
    enum Type : int { Unknown = 0, App = 1, DialIn = 2, Fake = 3 };
    Q_ENUM(Type)
};

// CLIENT_APP gives App, FAKE_USER Fake, DIAL_IN DialIn, anything else Unknown.
UserSource::Type toUserSourceType(common::UserSource source);
