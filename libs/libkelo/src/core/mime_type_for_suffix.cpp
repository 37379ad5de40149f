/*
 * Looks a suffix up in the MIME database through a made-up file name: "pdf" and ".pdf" both become
 * "*.pdf".
 */
#include "core/mime_type_for_suffix.h"

#include <QMimeDatabase>

QString mimeTypeForSuffix(const QString& suffix)
{
    const QString dotted = suffix.startsWith(u'.') ? suffix : u'.' + suffix;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(u'*' + dotted, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return QString();
    return type.name();
}
