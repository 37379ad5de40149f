// The encoder library as the client reaches it: the program starts without
// FFmpeg (it does not link it, as the client does not), the first encoder opens
// the library beside the core library's code and records through it, with
// FFmpeg's own messages routed into the log as asked for before the opening;
// and how a feature library that cannot be opened is refused.
#include "capture_items.h"
#include "core/feature_library.h"
#include "event_waits.h"
#include "core/feature_library_checks.h"
#include "flog.h"
#include "log_capture.h"
#include "refusing_port.h"
#include "stagecapture/encoding_thread.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <link.h>

using featurelibrarychecks::mappedFiles;
using featurelibrarychecks::writeNotALibrary;

using namespace capturetest;

namespace {

constexpr int64_t origin = 1767000000000;
const QSize size(160, 96);

// Before main: what the program's own start loaded.
const std::string mappedAtStart = mappedFiles();

// The file of a loaded object whose name holds |part|; empty when none does.
std::string loadedFile(const char* part)
{
    struct Search {
        const char* part;
        std::string file;
    } search { part, {} };
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* wanted = static_cast<Search*>(data);
            if (!info->dlpi_name || !std::strstr(info->dlpi_name, wanted->part))
                return 0;
            wanted->file = info->dlpi_name;
            return 1;
        },
        &search);
    return search.file;
}

class EncoderLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        LogCapture::instance().clear();
    }

    QTemporaryDir folder;
};

TEST_F(EncoderLibraryTest, TheFirstEncoderOpensTheLibraryAndRecordsThroughIt)
{
    const std::string library = QFile::encodeName(stagecapture::encoderLibraryPath()).toStdString();
    ASSERT_FALSE(library.empty());
    EXPECT_EQ(mappedAtStart.find("libavcodec"), std::string::npos);
    EXPECT_EQ(mappedAtStart.find(library), std::string::npos);

    // Asked for before the library is open: applied when it opens.
    stagecapture::routeEncoderLogging(flog::INFO);
    EncodingThread thread;
    int succeeded = 0;
    int failed = 0;
    QObject::connect(
        &thread, &EncodingThread::frameProcessed, &thread, [&](bool success) { ++(success ? succeeded : failed); },
        Qt::QueuedConnection);
    const QString stem = folder.filePath(QStringLiteral("through-the-library"));
    ASSERT_TRUE(thread.initialize(stem, false, size.width(), size.height(), 30, 48000, 2, {}))
        << describe(LogCapture::instance().records());
    EXPECT_TRUE(stagecapture::encoderLibraryError().isEmpty()) << stagecapture::encoderLibraryError().toStdString();
    const auto opened = LogCapture::instance().withMessage("opened the stage capture's encoder library");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].field("path"), library);

    const QVideoFrame picture = frameOf(colourBars(size, 0), size);
    for (int i = 0; i < 10; ++i) {
        thread.enqueueMediaFrame(audioItem(1600, 2, int64_t(i) * 1600, origin + i * 33));
        thread.enqueueMediaFrame(videoItem(picture, origin + i * 33));
    }
    // Stopped once every item is through (a stop during the set-up would leave them).
    ASSERT_TRUE(testsupport::waitUntil([&] { return succeeded + failed == 20; }, std::chrono::seconds(60)));
    thread.stop(true);
    testsupport::drainEvents();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(succeeded, 20);
    EXPECT_EQ(thread.encodedVideoFrames(), 10);
    QFile output(stem + QStringLiteral(".mp4"));
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    const QByteArray head = output.read(8);
    EXPECT_EQ(head.mid(4), QByteArrayLiteral("ftyp"));
    EXPECT_GT(output.size(), 1000);

    const std::string mapped = mappedFiles();
    EXPECT_NE(mapped.find(library), std::string::npos);
    EXPECT_NE(mapped.find("libavcodec"), std::string::npos);

    // A stream to a port that refuses: FFmpeg's own account of it reaches the log.
    LogCapture::instance().clear();
    testsupport::RefusingPort closed;
    QStringList errors;
    QObject::connect(
        &thread, &EncodingThread::error, &thread, [&](const QString& e) { errors << e; }, Qt::QueuedConnection);
    ASSERT_TRUE(thread.initialize(
        QStringLiteral("rtmp://127.0.0.1:%1/app/key").arg(closed.port()), true, 160, 96, 30, 48000, 2, {}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !errors.isEmpty(); }));
    thread.stop(true);
    size_t fromFFmpeg = 0;
    for (const CapturedRecord& record : LogCapture::instance().records())
        fromFFmpeg += record.file.find("ffmpeg_log.cpp") != std::string::npos;
    EXPECT_GT(fromFFmpeg, 0u) << describe(LogCapture::instance().records());
    // The library stays open: nothing is opened again.
    EXPECT_EQ(LogCapture::instance().count("opened the stage capture's encoder library"), 0u);
}

// Rows of files that are not a usable feature library, each refused with its
// reason, and the one that is.
TEST_F(EncoderLibraryTest, OpeningAFeatureLibrary)
{
    const QString text = folder.filePath(QStringLiteral("text.so"));
    ASSERT_TRUE(writeNotALibrary(text));
    const std::string libc = loadedFile("/libc.so.6");
    ASSERT_FALSE(libc.empty());

    const struct {
        const char* name;
        QString path;
        const char* symbol;
        const char* reason; // null: opens
    } rows[] = {
        { "unknown folder", QString(), kEncoderLibraryEntrySymbol, "the folder of the client's code is unknown" },
        { "bare name", QStringLiteral("libkelo_ffmpeg.so"), kEncoderLibraryEntrySymbol, "not an absolute path" },
        { "missing file", folder.filePath(QStringLiteral("absent.so")), kEncoderLibraryEntrySymbol, "No such file" },
        { "not a library", text, kEncoderLibraryEntrySymbol, "invalid ELF header" },
        { "no entry point", QString::fromStdString(libc), kEncoderLibraryEntrySymbol, "undefined symbol" },
        { "the encoder library", stagecapture::encoderLibraryPath(), kEncoderLibraryEntrySymbol, nullptr },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString error;
        void* entry = featurelibrary::openEntryPoint(row.path, row.symbol, error);
        if (!row.reason) {
            ASSERT_NE(entry, nullptr) << error.toStdString();
            const auto* functions = reinterpret_cast<EncoderLibraryEntryFunction>(entry)();
            ASSERT_NE(functions, nullptr);
            EXPECT_NE(functions->createEncoder, nullptr);
            EXPECT_NE(functions->logAvailableCodecs, nullptr);
            EXPECT_NE(functions->routeLogging, nullptr);
            continue;
        }
        EXPECT_EQ(entry, nullptr);
        EXPECT_TRUE(error.contains(QString::fromLatin1(row.reason))) << error.toStdString();
    }
}

} // namespace
