// The background filter's resource tree.
#include "libkelo.h"
#include "video/filter/ml_resources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QResource>
#include <gtest/gtest.h>

namespace {

// A failed open is recorded but does not stop the caller: the read still runs and yields an empty
// array. A caller for whom empty content would hide a problem has to check for it.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QStringList treeEntries()
{
    QStringList entries;
    QDirIterator it(QStringLiteral(":/ml_models"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    // QDirIterator promises no order, and the callers compare whole lists, so the paths are sorted
    // first.
    entries.sort();
    return entries;
}

} // namespace

TEST(MLResources, EachResourceReadsBackAsTheFileItWasBuiltFrom)
{
    // The rows below read from the resource tree, so a failed registration ends the test here.
    ASSERT_EQ(initCoreLibraryResources(), 1);
    struct Row {
        const char* resource;
        const char* source;
        bool compressed;
    };
    const Row rows[] = {
        { ":/ml_models/mediapipe.onnx", CORVANE_SHIPPED_MEDIAPIPE_MODEL, false },
        { ":/ml_models/selfie_segmentation.onnx", CORVANE_SHIPPED_SELFIE_MODEL, false },
        { ":/ml_models/corvane_imgproc_template.js", CORVANE_IMGPROC_TEMPLATE, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.resource);
        const QByteArray source = readFile(QString::fromUtf8(row.source));
        // An empty source would let an empty resource pass the comparison below.
        ASSERT_FALSE(source.isEmpty());
        EXPECT_EQ(readFile(QString::fromUtf8(row.resource)), source);
        const QResource resource(QString::fromUtf8(row.resource));
        // QFile unpacks a compressed resource while reading, so equal bytes say nothing about how
        // it is stored; QResource reports that.
        EXPECT_EQ(
            resource.compressionAlgorithm(), row.compressed ? QResource::ZlibCompression : QResource::NoCompression);
    }
}

TEST(MLResources, RegisteringAgainLeavesOneRegistration)
{
    const QStringList before = treeEntries();
    EXPECT_EQ(before,
        (QStringList { ":/ml_models/corvane_imgproc_template.js", ":/ml_models/mediapipe.onnx",
            ":/ml_models/selfie_segmentation.onnx" }));
    EXPECT_EQ(registerMLResources(), 1);
    EXPECT_EQ(registerMLResources(), 1);
    EXPECT_EQ(initCoreLibraryResources(), 1);
    EXPECT_EQ(treeEntries(), before);

    // One registration: a single withdrawal leaves none behind.
    Q_CLEANUP_RESOURCE(ml_models);
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/ml_models/mediapipe.onnx")));
    // Registering works again after a withdrawal, and it puts the tree back for whatever runs
    // later in this process.
    EXPECT_EQ(registerMLResources(), 1);
    EXPECT_EQ(treeEntries(), before);
}
