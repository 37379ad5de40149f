/*
 * Expands a kernel file by recursion: loadCodeFromFile reads the text, calls itself for the file
 * named in each include line and splices the answer in. Finished texts go into m_cache under the
 * name as given, not the full path. The cache has no lock, so a loader must not be used from two
 * threads at once.
 */
#include "video/filter/ocl_code_loader.h"

#include "flog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

OclCodeLoader::OclCodeLoader(QString baseDirectory)
    : m_baseDirectory(std::move(baseDirectory))
{
}

std::optional<QString> OclCodeLoader::loadFileToString(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        FLOG_CRITICAL << "Failed to open file for reading" << flog::makeField("filePath", filePath)
                      << flog::makeField("error", file.errorString());
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

std::optional<QString> OclCodeLoader::loadCodeFromFile(const QString& fileName)
{
    if (const auto cached = m_cache.constFind(fileName); cached != m_cache.constEnd())
        return *cached;

    const QString path = QDir::isAbsolutePath(fileName) ? fileName : QDir(m_baseDirectory).filePath(fileName);
    const std::optional<QString> text = loadFileToString(path);
    if (!text)
        return std::nullopt;

    static const QRegularExpression include(
        QStringLiteral("^\\s*#include\\s+\"([^\"\\r\\n]+)\"\\s*$"), QRegularExpression::MultilineOption);

    // Match positions refer to the untouched *text, while result changes length with each splice;
    // shift carries the difference. If a 20-character match becomes 100 characters, shift is 80,
    // and a next match at 150 is replaced at 230.
    QString result = *text;
    qsizetype shift = 0;
    QStringList unresolved;
    auto matches = include.globalMatch(*text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString name = match.captured(1);
        const std::optional<QString> included = loadCodeFromFile(name);
        if (!included) {
            // Going on after a failure lets one log record name all the includes of this file that
            // failed.
            unresolved.append(name);
            continue;
        }
        result.replace(match.capturedStart() + shift, match.capturedLength(), *included);
        shift += included->size() - match.capturedLength();
    }

    if (!unresolved.isEmpty()) {
        FLOG_CRITICAL << "Failed to resolve includes in OpenCL source file" << flog::makeField("obj", this)
                      << flog::makeField("fileName", fileName)
                      << flog::makeField("unresolvedIncludes", QStringLiteral("[%1]").arg(unresolved.join(',')));
        return std::nullopt;
    }
    // Failed loads return before this, so a later call tries them again.
    m_cache.insert(fileName, result);
    return result;
}
