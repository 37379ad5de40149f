// The MIME type that a file-name suffix stands for, by extension only.
#pragma once

#include <QString>

// The name of the MIME type registered for |suffix| ("pdf" or ".pdf"); empty
// when only the default type matches.
QString mimeTypeForSuffix(const QString& suffix);
