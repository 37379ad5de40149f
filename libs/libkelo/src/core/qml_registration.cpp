#include "core/qml_registration.h"

namespace libkelo {

const QString& uncreatableReason()
{
    static const QString reason = QStringLiteral("Provided by the dark side");
    return reason;
}

} // namespace libkelo
