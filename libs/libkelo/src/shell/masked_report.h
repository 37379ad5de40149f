// Reports that leave the client (a crash report sent as analytics event
// properties) are masked as the log masks what it writes: user names in
// paths scrubbed, and in every address the password and the values of the
// sensitive query items replaced. Keys, numbers and flags stay as they are.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// |text| with each address in it masked as maskedUrlForLog() masks one, and
// then the user names of its paths scrubbed (utils::scrubUserName).
QString maskedReportText(const QString& text);
// Every text of |value|, nested lists and maps included, through maskedReportText().
QVariant maskedReportValue(const QVariant& value);
QVariantMap maskedReportValues(const QVariantMap& values);
