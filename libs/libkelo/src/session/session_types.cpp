#include "session/session_types.h"

#include "core/qml_registration.h"
#include "session/authentication_service.h"
#include "session/client_service.h"

#include <QMetaType>

namespace libkelo {

void registerSessionTypes()
{
    qml::uncreatable<AuthenticationService>("AuthenticationService");
    qml::uncreatable<ClientService>("ClientService");

    qRegisterMetaType<ClientService::State>("ClientService::State");
    qRegisterMetaType<AuthenticationService::AuthenticationCode>("AuthenticationService::AuthenticationCode");
}

} // namespace libkelo
