// The image-sequence source: pictures stepped to the capture rate, a folder
// that fits and loops, chunks with the placeholder between them, unreadable
// and oversized pictures, and folders without pictures.
#include "capture/file_source_capture.h"
#include "log_capture.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <numeric>

namespace {

// The red level that marks picture |i|.
int levelOf(int i) { return 10 + i * 20; }

// Picture |i| of a sequence: 4 x 4 (64 bytes decoded), marked by its red.
QImage picture(int i, QSize size = QSize(4, 4))
{
    // Four bytes a pixel, so the decoded size is width x height x 4: 64 bytes at the default size
    // and 16384 at 64 x 64. The buffer limits in the tests are chosen against these numbers.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(levelOf(i), 40, 40));
    return image;
}

// The picture number a picture is marked with.
int numberOf(const QImage& image)
{
    // The inverse of levelOf(): the two tens cancel and the division truncates, so picture 3, with
    // red 70, gives 70 / 20 = 3. Red stays within 255 up to picture 12, which is the highest
    // number this marking can carry.
    const int red = image.pixelColor(0, 0).red();
    return (red - 10 + 10) / 20;
}

// GoogleTest builds a new fixture for each test, so a test starts with an empty folder and the
// folder goes with the fixture.
class FileSourceTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // The number is padded to three digits (frame007.png, frame010.png), so that order by name is
    // also order by number. A failed save ends only this helper; the test records the failure and
    // goes on.
    void writePictures(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(picture(i).save(path(QString("frame%1.png").arg(i, 3, 10, QChar('0')))));
    }
    // The file is flushed and closed when |file| goes out of scope, so a loader created afterwards
    // sees the full content. Empty |bytes| leave a file of length zero.
    void writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The format is given apart from any file name, so a test can store PNG bytes under another
    // suffix or cut an encoded picture short.
    static QByteArray encoded(const QImage& image, const char* format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    // qWaitFor() runs the event loop while it waits, up to ten seconds. A timeout is recorded as a
    // failure but returns to the caller, which carries on.
    static void waitLoaded(const FileSourceCaptureLoader& loader)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.loading(); }, 10000));
    }

    // The numbers of the next |count| pictures, waiting out every reload
    // (marked -1 in the list).
    static std::vector<int> play(FileSourceCaptureLoader& loader, int count)
    {
        // A reload takes up one entry of the list, so |count| covers pictures and -1 marks
        // together. This also ends the loop when a load never finishes.
        std::vector<int> shown;
        while (int(shown.size()) < count) {
            const QImage image = loader.nextImage();
            if (image.isNull()) {
                shown.push_back(-1);
                waitLoaded(loader);
                continue;
            }
            shown.push_back(numberOf(image));
        }
        return shown;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(FileSourceTest, PicturesAreSteppedToTheCaptureRate)
{
    // Twelve pictures take 12 x 64 = 768 bytes, far below the buffer size used here, so no -1 may
    // appear in the lists.
    writePictures(12);
    struct Row {
        int fps;
        std::vector<int> expected;
    };
    const Row rows[] = {
        { 30, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1 } },
        { 15, { 0, 2, 4, 6, 8, 10, 0, 2, 4 } },
        { 60, { 0, 0, 1, 1, 2, 2, 3, 3, 4, 4 } },
    };
    for (const Row& row : rows) {
        FileSourceCaptureLoader loader(dir.path(), 1000000, nullptr);
        // The step between pictures is 30 / fps: 2 at 15 frames a second, where every other
        // picture is left out, and 0.5 at 60, where each is shown twice.
        loader.updateFakeFps(row.fps);
        loader.scheduleNextLoad();
        waitLoaded(loader);
        EXPECT_EQ(play(loader, int(row.expected.size())), row.expected) << row.fps;
    }

    // 25 frames a second: five pictures of every six are shown.
    FileSourceCaptureLoader loader(dir.path(), 1000000, nullptr);
    // 30 / 25 is a step of 1.2. The 61 pictures have 60 steps between them, and 60 x 1.2 = 72
    // pictures of progress: 60 single steps plus 12 extra for the skipped ones. The tolerance of
    // one allows for where the fraction starts.
    loader.updateFakeFps(25);
    loader.scheduleNextLoad();
    waitLoaded(loader);
    const std::vector<int> shown = play(loader, 61);
    int advanced = 0;
    int skips = 0;
    for (size_t i = 1; i < shown.size(); ++i) {
        // Adding 12 keeps the difference positive across the loop: from 11 to 1 it is (1 - 11 +
        // 12) % 12 = 2.
        const int step = (shown[i] - shown[i - 1] + 12) % 12;
        ASSERT_TRUE(step == 1 || step == 2) << i;
        advanced += step;
        skips += step == 2 ? 1 : 0;
    }
    EXPECT_NEAR(advanced, 72, 1);
    EXPECT_NEAR(skips, 12, 1);
}

TEST_F(FileSourceTest, AFolderThatFitsLoadsOnceAndLoops)
{
    writePictures(5);
    FileSourceCaptureLoader loader(dir.path(), 1000000, nullptr);
    // The spies are connected before the load is scheduled, so that the signals of the first
    // picture are counted too.
    QSignalSpy loads(&loader, &FileSourceCaptureLoader::nextImageReadyToBeLoaded);
    QSignalSpy done(&loader, &FileSourceCaptureLoader::done);
    QSignalSpy progress(&loader, &FileSourceCaptureLoader::progress);
    loader.scheduleNextLoad();
    waitLoaded(loader);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(loads.count(), 5);
    ASSERT_EQ(progress.count(), 5);
    EXPECT_EQ(progress.last()[0].toInt(), 5);
    EXPECT_EQ(progress.last()[1].toULongLong(), 5u * 64u);
    EXPECT_EQ(progress.last()[2].toInt(), 5);

    EXPECT_EQ(play(loader, 12), std::vector<int>({ 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1 }));
    // Lets the event loop run, so a second load queued by the playback would show in the counts
    // below.
    QTest::qWait(20);
    EXPECT_EQ(loads.count(), 5);
    EXPECT_EQ(done.count(), 1);
}

TEST_F(FileSourceTest, ASmallBufferPlaysInChunksOnTime)
{
    // Three pictures take 192 bytes, still under 200; the fourth brings the total to 256 and ends
    // the chunk. At 10 frames a second the step is 3: after 0 and 3 comes 6, and 6 and 9 share one
    // chunk, so a reload begins at the picture due next and not at 4. The step after 9 wraps from
    // 12 to 2.
    writePictures(10);
    struct Row {
        int fps;
        std::vector<int> expected;
    };
    // 200 bytes hold four pictures: the buffer is full with the fourth.
    const Row rows[] = {
        { 30, { 0, 1, 2, 3, -1, 4, 5, 6, 7, -1, 8, 9, 0, 1, -1, 2, 3 } },
        { 15, { 0, 2, -1, 4, 6, -1, 8, 0, -1, 2, 4 } },
        { 10, { 0, 3, -1, 6, 9, -1, 2, 5 } },
    };
    for (const Row& row : rows) {
        FileSourceCaptureLoader loader(dir.path(), 200, nullptr);
        QSignalSpy full(&loader, &FileSourceCaptureLoader::bufferFull);
        loader.updateFakeFps(row.fps);
        loader.scheduleNextLoad();
        waitLoaded(loader);
        EXPECT_EQ(loader.picturesInBuffer(), 4);
        EXPECT_EQ(play(loader, int(row.expected.size())), row.expected) << row.fps;
        // The 10 frames a second row has the fewest chunks: the first load and two reloads.
        EXPECT_GE(full.count(), 3);
    }
}

TEST_F(FileSourceTest, TheDeviceShowsThePlaceholderWhileLoading)
{
    writePictures(6);
    FileSourceCapture device(dir.path(), 200);
    EXPECT_EQ(device.status(), CaptureDeviceBase::Starting);
    device.setPauseCapture(true); // the test takes the pictures itself
    QSignalSpy raw(&device, &CaptureDeviceBase::capturedRawFrame);
    VideoDataConverter data;

    // The device starts loading in its constructor; no call from the test is needed.
    ASSERT_TRUE(device.loader()->loading());
    ASSERT_TRUE(device.captureFrame(data));
    EXPECT_EQ(data.size(), FileSourceCapture::placeholderSize);

    waitLoaded(*device.loader());
    // The progress is drawn into the placeholder: a full files bar (4 of 6
    // pictures in the buffer) shows green at its start.
    const QImage placeholder = device.placeholder();
    EXPECT_EQ(placeholder.pixelColor(20, 120 + 60 + 5), QColor(Qt::green));
    EXPECT_EQ(placeholder.pixelColor(300, 120 + 60 + 5), QColor(Qt::white));

    // The numbers start at 0, so the placeholder frame taken during the load used up no picture.
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(device.captureFrame(data));
        EXPECT_EQ(data.size(), QSize(4, 4));
        shown.push_back(numberOf(data.toImage()));
    }
    EXPECT_EQ(shown, std::vector<int>({ 0, 1, 2, 3 }));
    // The end of the chunk: the placeholder while the next one loads.
    ASSERT_TRUE(device.captureFrame(data));
    EXPECT_EQ(data.size(), FileSourceCapture::placeholderSize);
    // One placeholder, four pictures and one more placeholder; index 1 is therefore the first
    // picture.
    ASSERT_EQ(raw.count(), 6);
    EXPECT_EQ(raw[1][0].value<QVideoFrame>().size(), QSize(4, 4));

    // The capture rate reaches the loader.
    device.setFps(15);
    EXPECT_DOUBLE_EQ(device.loader()->step(), 2.0);
    device.setFps(60);
    EXPECT_DOUBLE_EQ(device.loader()->step(), 0.5);
}

TEST_F(FileSourceTest, FoldersWithoutPicturesStopTheDevice)
{
    writeBytes("notes.txt", "no pictures here");
    // These bytes decode as a PNG, so it is the name that keeps the file out.
    writeBytes("picture.gif", encoded(picture(1), "PNG"));
    for (const QString& folder : { dir.path(), dir.filePath("missing"), QString() }) {
        // The log is captured before the device exists, because the warning comes from the
        // constructor. A new capture per folder keeps the count at one.
        LogCapture log;
        FileSourceCapture device(folder, 1000);
        EXPECT_EQ(device.status(), CaptureDeviceBase::Stopped) << folder.toStdString();
        const auto records = log.withMessage("No valid images found in given directory");
        ASSERT_EQ(records.size(), 1u) << folder.toStdString();
        EXPECT_EQ(records[0].level, flog::WARN);
        EXPECT_EQ(records[0].field("imageDir"), folder.toStdString());
    }

    FileSourceCaptureLoader loader(dir.path(), 1000, nullptr);
    QSignalSpy error(&loader, &FileSourceCaptureLoader::error);
    // No event loop runs between this call and the check, so the error has to be emitted before
    // the call returns.
    loader.scheduleNextLoad();
    ASSERT_EQ(error.count(), 1);
    EXPECT_EQ(error[0][0].toString(), "No valid images found in given directory");
    EXPECT_FALSE(loader.loading());
}

TEST_F(FileSourceTest, UnreadablePicturesAreSkipped)
{
    writePictures(3);
    const QByteArray png = encoded(picture(7), "PNG");
    const QByteArray jpeg = encoded(picture(7, QSize(64, 64)), "JPEG");
    // Four unreadable files sit between the good ones: noise, two beginnings of real pictures that
    // end before any pixels, and an empty file. With three numbered pictures and the two below,
    // the folder holds nine files, of which five remain in the list.
    writeBytes("frame000a_garbage.png", QByteArray(500, '\x5a'));
    writeBytes("frame000b_truncated.png", png.left(30));
    writeBytes("frame001a_truncated.jpg", jpeg.left(20));
    writeBytes("frame001b_empty.jpg", QByteArray());
    // An odd-sized and a grey picture play as well.
    ASSERT_TRUE(picture(4, QSize(5, 3)).save(path("frame002a_odd.png")));
    QImage grey(4, 4, QImage::Format_Grayscale8);
    grey.fill(90);
    ASSERT_TRUE(grey.save(path("frame002b_grey.png")));

    // Covers both ways of loading: everything ahead into a large buffer, and with size 0 one
    // picture at a time when it is asked for.
    for (qulonglong bufferSize : { qulonglong(1000000), qulonglong(0) }) {
        LogCapture log;
        FileSourceCapture device(dir.path(), bufferSize);
        device.setPauseCapture(true); // the test takes the pictures itself
        FileSourceCaptureLoader& loader = *device.loader();
        waitLoaded(loader);
        std::vector<int> shown;
        std::vector<QSize> sizes;
        VideoDataConverter data;
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(device.captureFrame(data)) << bufferSize;
            shown.push_back(numberOf(data.toImage()));
            sizes.push_back(data.size());
        }
        EXPECT_EQ(shown, std::vector<int>({ 0, 1, 2, 4, 4 })) << bufferSize; // grey 90 reads as picture 4
        // Entry 3 is the 5 x 3 picture: the frame has both sides rounded down to even numbers.
        EXPECT_EQ(sizes[3], QSize(4, 2));
        EXPECT_EQ(log.count("Skipping invalid image"), 4u) << bufferSize << describe(log.records());
        EXPECT_EQ(loader.fileList().size(), 5);
        EXPECT_EQ(device.status(), CaptureDeviceBase::Starting);
    }
}

TEST_F(FileSourceTest, PicturesLargerThanTheBufferAreSkipped)
{
    writePictures(4);
    // 64 x 64 x 4 = 16384 bytes cannot fit into 2000, while the four small pictures need only 256.
    // Its mark, 9, would stand out in the playback.
    ASSERT_TRUE(picture(9, QSize(64, 64)).save(path("frame001_big.png")));
    LogCapture log;
    FileSourceCaptureLoader loader(dir.path(), 2000, nullptr);
    QSignalSpy done(&loader, &FileSourceCaptureLoader::done);
    loader.scheduleNextLoad();
    waitLoaded(loader);
    const auto records = log.withMessage("Skipping image larger than the buffer");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("bytes"), "16384");
    EXPECT_EQ(records[0].field("maxBufferSize"), "2000");
    EXPECT_EQ(loader.fileList().size(), 4);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(play(loader, 5), std::vector<int>({ 0, 1, 2, 3, 0 }));
}

TEST_F(FileSourceTest, ResizingTheBufferReloadsFromTheStart)
{
    writePictures(6);
    FileSourceCaptureLoader loader(dir.path(), 0, nullptr);
    loader.scheduleNextLoad();
    // With a buffer of 0 nothing is loaded ahead, so there is no loading state and nextImage()
    // delivers at once.
    EXPECT_FALSE(loader.loading());
    EXPECT_EQ(play(loader, 3), std::vector<int>({ 0, 1, 2 }));

    QSignalSpy done(&loader, &FileSourceCaptureLoader::done);
    loader.resizeBuffer(1000000);
    EXPECT_TRUE(loader.loading());
    // A call during the load gives a null image and uses up no picture: the playback below still
    // starts at 0, not at 3 where the earlier one stopped.
    EXPECT_TRUE(loader.nextImage().isNull());
    waitLoaded(loader);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(play(loader, 3), std::vector<int>({ 0, 1, 2 }));
    // The same size again is no change and must not start another load.
    loader.resizeBuffer(1000000);
    EXPECT_FALSE(loader.loading());
}
