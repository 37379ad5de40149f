#include "utils.h"

namespace utils {

QString maskHost(const QString& host)
{
    QString masked = host;
    for (qsizetype i = host.size() / 2; i < host.size(); ++i)
        masked[i] = QLatin1Char('*');
    return masked;
}

} // namespace utils
