// The report a crash handler leaves for the next start, read from arbitrary
// bytes: the hand-over file is taken once (moved aside, or removed when it is
// no JSON), and a report is held exactly when the file holds a non-empty
// JSON object.
#include "fuzz_support.h"
#include "shell/crash_reporter.h"
#include "utils.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

FUZZ_INITIALIZE_QT()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = CrashReporter::handOverFilePath();
    // Reports moved aside earlier would block this one's move within the same minute.
    const QString folder = QFileInfo(path).absolutePath();
    QDir(folder).removeRecursively();
    fuzz::check(utils::preparePrivateFolder(folder) == utils::FolderCheck::Ready, "cannot make the crashes folder");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        fuzz::check(file.open(QIODevice::WriteOnly), "cannot write the hand-over file");
        file.write(bytes);
    }

    const CrashReporter reporter;
    fuzz::check(!QFile::exists(path), "the hand-over file stays to be read again");
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const bool expected = document.isObject() && !document.object().isEmpty();
    fuzz::check(reporter.hasCrashReport() == expected, "the report held does not match the file");
    return 0;
}
