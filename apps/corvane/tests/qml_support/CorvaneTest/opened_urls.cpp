/*
 * Routes chosen URL schemes to a recorder or to a handler that cannot take them, and remembers the
 * schemes to undo this at the end.
 */
#include "opened_urls.h"

#include <QDesktopServices>

OpenedUrls::~OpenedUrls()
{
    // The handlers point into this object, so they must not stay registered after it.
    for (const QString& scheme : std::as_const(m_schemes))
        QDesktopServices::unsetUrlHandler(scheme);
}

void OpenedUrls::install(const QStringList& schemes)
{
    for (const QString& scheme : schemes) {
        // Replaces an earlier handler, so install() also undoes refuse().
        QDesktopServices::setUrlHandler(scheme, &m_recorder, "open");
        if (!m_schemes.contains(scheme))
            m_schemes << scheme;
    }
}

void OpenedUrls::refuse(const QStringList& schemes)
{
    for (const QString& scheme : schemes) {
        QDesktopServices::setUrlHandler(scheme, this, "noApplicationForThisAddress");
        if (!m_schemes.contains(scheme))
            m_schemes << scheme;
    }
}

QStringList OpenedUrls::urls() const
{
    QStringList texts;
    for (const QUrl& url : m_recorder.urls)
        texts << url.toString(QUrl::FullyEncoded);
    return texts;
}
