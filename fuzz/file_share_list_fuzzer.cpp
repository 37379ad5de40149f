// Fuzz target of the file service's list of a room's files, read from
// arbitrary bytes: each file of the reply becomes a file record or is refused
// with an exception, as the backend does, and the name a download of it would
// be stored under stays a plain name directly inside the download folder.
#include "file/v1/file.pb.h"
#include "fileshare/file_share_service_helpers.h"
#include "flog.h"
#include "fuzz_support.h"
#include "protocol_fuzz_support.h"
#include "utils.h"

#include <QDir>
#include <QFileInfo>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    file::v1::ListResponse reply;
    if (!reply.ParseFromArray(data, int(size)))
        return 0;
    const QString folder = QStringLiteral("/home/user/Downloads");
    for (const file::v1::File& file : reply.files()) {
        FileShareInfo info;
        try {
            info = fileShareInfoFromGrpc(file);
        } catch (flog::exception&) {
            continue;
        }
        const QString name = utils::sanitizeFileName(info.filename);
        fuzz::check(!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String(".."),
            "a download name that is no file name", name);
        for (const QChar c : name)
            fuzz::check(c.unicode() >= 32 && c.unicode() != 127 && c != u'/' && c != u'\\',
                "a download name with a separator or a control character", name);
        const QFileInfo saved(folder + u'/' + name);
        fuzz::check(QDir::cleanPath(saved.absolutePath()) == folder && saved.fileName() == name,
            "a download name that leaves the download folder", name);
    }
    return 0;
}
