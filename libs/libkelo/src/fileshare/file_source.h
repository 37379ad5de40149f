// One file chosen for upload: its name, its size and the file itself, opened
// for reading. Copies share the one open file, which closes when the last copy
// goes.
#pragma once

#include <QFile>
#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>

struct FileSource {
    // The last path component: the name under which the file is uploaded.
    QString fileName;
    // Measured right after opening.
    qint64 fileSizeBytes = 0;
    QString filePath;
    std::shared_ptr<QFile> file;
};

Q_DECLARE_METATYPE(FileSource)
