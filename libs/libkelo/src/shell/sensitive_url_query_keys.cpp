#include "shell/sensitive_url_query_keys.h"

QStringList sensitiveUrlQueryKeys()
{
    return { QStringLiteral("token"), QStringLiteral("username"), QStringLiteral("password"), QStringLiteral("exitUrl"),
        QStringLiteral("refreshedToken"), QStringLiteral("magicToken") };
}
