// The query keys of service and launch URLs whose values never reach the log.
#pragma once

#include <QStringList>

// "token", "username", "password", "exitUrl", "refreshedToken", "magicToken".
QStringList sensitiveUrlQueryKeys();
