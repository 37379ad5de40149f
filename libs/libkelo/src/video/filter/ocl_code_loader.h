// Reads OpenCL kernel sources from one folder and resolves their
// '#include "name"' lines with the sources of the named files (from the same
// folder), each file read once per loader.
#pragma once

#include <QHash>
#include <QString>
#include <optional>

class OclCodeLoader {
public:
    explicit OclCodeLoader(QString baseDirectory);

    // The file's text with its includes resolved; nothing when the file or
    // one of its includes cannot be read (logged).
    std::optional<QString> loadCodeFromFile(const QString& fileName);

    // The whole file as UTF-8 text; nothing when it cannot be opened (logged).
    static std::optional<QString> loadFileToString(const QString& filePath);

private:
    QString m_baseDirectory;
    QHash<QString, QString> m_cache;
};
