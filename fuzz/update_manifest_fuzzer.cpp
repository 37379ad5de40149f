// The update manifest: an update check reads arbitrary bytes as its manifest
// (served from a local file) and ends in exactly one of its final states,
// failing exactly when the manifest is no JSON. The name under which a
// download would be stored, taken from an arbitrary URL, stays a plain name
// inside the download folder.
//
// Input: the manifest; its first text (up to a NUL) is also read as a URL.
#include "certificates.h"
#include "fuzz_support.h"
#include "updater.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::initQt(argc, argv);
    initCertificates();
    awaitRootCertificates();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const QString urlText = input.text();
    const QString name = Updater::downloadFileName(QUrl(urlText, QUrl::TolerantMode));
    if (!name.isEmpty()) {
        fuzz::check(!name.contains(QLatin1Char('/')) && name != QLatin1String(".") && name != QLatin1String(".."),
            "the download name leads out of its folder", name);
        for (const QChar c : name)
            fuzz::check(c.unicode() >= 0x20 && c.unicode() != 0x7f, "a control character in the download name", name);
    }

    const QByteArray manifest(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = fuzz::privateHome() + QStringLiteral("/manifest.json");
    {
        QFile file(path);
        fuzz::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the manifest");
        file.write(manifest);
    }

    QList<Updater::Status> statuses;
    Updater updater({ QUrl::fromLocalFile(path) }, /*autoDownload=*/false);
    QObject::connect(&updater, &Updater::updateInfoChanged,
        [&statuses](Updater::Status status, const QString&) { statuses << status; });
    updater.start();
    const QDeadlineTimer deadline(10000);
    while (statuses.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents(QEventLoop::AllEvents);

    fuzz::check(statuses.size() == 1, "not exactly one final state", QString::number(statuses.size()));
    const Updater::Status status = statuses.first();
    QJsonParseError error;
    QJsonDocument::fromJson(manifest, &error);
    if (error.error != QJsonParseError::NoError)
        fuzz::check(status == Updater::Failed, "a manifest that is no JSON did not fail");
    else
        fuzz::check(status == Updater::UpdateAvailable || status == Updater::NoUpdateAvailable,
            "a JSON manifest ended in neither state", QString::number(status));
    return 0;
}
