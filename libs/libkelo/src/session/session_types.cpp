/*
 * Makes the session services known to QML as types it cannot create, and registers their state
 * enumerations as meta types; call it before either is needed.
 */
#include "session/session_types.h"

#include "core/qml_registration.h"
#include "session/authentication_service.h"
#include "session/client_service.h"

namespace libkelo {

void registerSessionTypes()
{
    qml::uncreatable<AuthenticationService>("AuthenticationService");
    qml::uncreatable<ClientService>("ClientService");

    qml::metaType<ClientService::State>("ClientService::State");
    qml::metaType<AuthenticationService::AuthenticationCode>("AuthenticationService::AuthenticationCode");
}

} // namespace libkelo
