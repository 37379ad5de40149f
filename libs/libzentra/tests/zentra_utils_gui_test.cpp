/*
 * Checks a ZentraUtils object against a live Qt GUI session: text compression, HTML flattening,
 * screen geometry, property writes, item ancestry, clipboard, system facts, and the timers that
 * poll pointer and screens. The fixture tests call it directly and watch its signals with
 * QSignalSpy, while two others load QML documents, so that an engine makes the instance. Bad input
 * must come back as an empty result, and log records are read to see why text was refused or how
 * many instances were announced. Polled values arrive late, so those checks wait for the value
 * instead of reading it once.
 */
#include "log_capture.h"
#include "qml_document.h"
#include "test_screen.h"
#include "zentra_utils.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>
#include <sys/stat.h>
#include <sys/utsname.h>

namespace {

// Message the instance test counts in the captured log; one record is expected for an instance
// made while another is alive.
constexpr char secondInstance[] = "there's already an instance of ZentraUtils";

// A compressed text with the given length header in front of |stream|.
QString withHeader(quint32 claimed, const QByteArray& stream)
{
    // Same layout as qCompress: a four-byte big-endian length, then the zlib stream. The zero
    // bytes are only room for qToBigEndian to write into, so a claim of 3 gives 00 00 00 03 in
    // front of the stream.
    QByteArray data(4, '\0');
    qToBigEndian(claimed, data.data());
    return QString::fromLatin1((data + stream).toBase64());
}

// GoogleTest builds a new fixture for each test, so each one starts with a fresh object at its
// default values, and signal counts don't carry over.
class ZentraUtilsTest : public ::testing::Test {
protected:
    ZentraUtils utils;
};

} // namespace

TEST_F(ZentraUtilsTest, CompressedTexts)
{
    // Covers an empty text, characters of two to four UTF-8 bytes with a paragraph separator, and
    // a million repeated letters that compress extremely well, which a limit on the compression
    // ratio must still let through.
    const QString nonLatin = QString::fromUtf8("Grüße, Привет, 你好, 🎉 and a\u2029break");
    for (const QString& text : { QString(), nonLatin, QString(1 << 20, 'a') })
        EXPECT_EQ(utils.uncompressStringWithBase64(utils.compressStringWithBase64(text)), text) << text.size();
    // The length 0 alone, no zlib stream.
    EXPECT_EQ(utils.compressStringWithBase64(""), "AAAAAA==");
    // Characters outside the alphabet are skipped.
    QString spaced = utils.compressStringWithBase64(nonLatin);
    // Position 4 is the border between two Base64 groups; the newline and the space stand for
    // wrapped text.
    spaced.insert(4, "\n ");
    EXPECT_EQ(utils.uncompressStringWithBase64(spaced), nonLatin);

    // qCompress puts its own length in front; mid(4) cuts it off, so withHeader can claim any
    // length for the same five bytes of data.
    const QByteArray stream = qCompress(QByteArray("hello"), 9).mid(4);
    struct Bad {
        const char* what;
        QString input;
    };
    // Only one thing is wrong in each row. The true length is 5, so 3 and 6 are near misses, while
    // 1,000,000 is more than a stream of this size can expand to, as deflate reaches roughly 1000
    // to 1.
    const Bad bad[] = {
        { "not Base64", "%%%%!!**" },
        { "fewer than four bytes", QString::fromLatin1(QByteArray("\0\0\1", 3).toBase64()) },
        { "header larger than the data holds", withHeader(1'000'000, stream) },
        { "header smaller than the data", withHeader(3, stream) },
        { "header larger than the data", withHeader(6, stream) },
        { "corrupt stream", withHeader(5, QByteArray("\x78\xda garbage", 10)) },
        { "length 0 with a stream behind it", withHeader(0, stream) },
    };
    // QString compares a null and an empty string as equal, so this accepts either as the refusal.
    for (const Bad& b : bad)
        EXPECT_EQ(utils.uncompressStringWithBase64(b.input), QString()) << b.what;

    // A header beyond the limit is refused before the data is looked at: a
    // stream of 100 kB could hold that much, so the limit alone decides.
    LogCapture capture;
    // Level 0 stores the bytes without compressing them, which keeps the stream near 100 kB. A
    // higher level would shrink the repeated letter to a few hundred bytes, and the claim could
    // then be refused for the stream's size instead of the limit.
    const QString oversized
        = withHeader(quint32(ZentraUtils::maxUncompressedSize + 1), qCompress(QByteArray(100'000, 'x'), 0).mid(4));
    EXPECT_EQ(utils.uncompressStringWithBase64(oversized), QString());
    // The empty result alone would not tell this refusal from a failed decompression; the log
    // record does, and it must carry the claimed length.
    const auto refused = capture.withMessage("refused a compressed text larger than it can be");
    ASSERT_EQ(refused.size(), 1u) << describe(capture.records());
    EXPECT_EQ(refused[0].field("claimed"), std::to_string(ZentraUtils::maxUncompressedSize + 1));
}

TEST_F(ZentraUtilsTest, HtmlIsFlattenedWithoutLoadingAnything)
{
    // The separators stay as Qt's text document holds them: U+2029 between paragraphs, U+2028 for
    // a line break, U+00A0 for a hard space. None is turned into a newline or a plain space.
    EXPECT_EQ(utils.htmlToRawText("<p>a</p><p>b</p>"), QString("a") + QChar(0x2029) + "b");
    EXPECT_EQ(utils.htmlToRawText("a<br>b&nbsp;c"), QString("a") + QChar(0x2028) + "b" + QChar(0xa0) + "c");
    EXPECT_EQ(utils.htmlToRawText("<p><b>broken <i>markup</p></table>"), "broken markup");
    EXPECT_EQ(utils.htmlToRawText(""), "");

    QString large;
    for (int i = 0; i < 20'000; ++i)
        large += "<p>line</p>";
    // Each paragraph gives four letters and a separator, except that the last has no separator:
    // 20,000 * 5 - 1 = 99,999.
    EXPECT_EQ(utils.htmlToRawText(large).size(), 20'000 * 5 - 1);

    // Reading a named pipe without a writer would never end: nothing the
    // markup names is opened, local or remote. (The table adds its frame marks.)
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Opening a pipe for reading blocks until a writer comes, so a loader that followed one of
    // these references would hang the test instead of passing unnoticed.
    const QString pipe = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString url = QUrl::fromLocalFile(pipe).toString();
    // The one arg() call fills all three %1 places. Images leave U+FFFC in the text, and
    // paragraphs and the table leave separators and frame marks; with those removed, only the
    // letters x, y and z may remain.
    EXPECT_EQ(utils
                  .htmlToRawText(QString("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>"
                                         "<body>x<img src=\"%1\"><img src=\"http://127.0.0.1:9/a.png\">y"
                                         "<table background=\"%1\"><tr><td>z</td></tr></table></body></html>")
                                     .arg(url))
                  .remove(QRegularExpression("[\\x{fffc}\\x{2029}\\x{fdd0}\\x{fdd1}]")),
        "xyz");
}

TEST_F(ZentraUtilsTest, GeometryMeetsTheScreens)
{
    // The second screen is only 300 high, so the area below it lies inside the bounding rectangle
    // of both screens but on neither of them.
    const QList<QRect> screens = { QRect(0, 0, 800, 600), QRect(800, 0, 400, 300) };
    struct Row {
        const char* what;
        QRect geometry;
        int offset;
        bool expected;
    };
    // A positive offset shrinks the rectangle on every side, a negative one grows it. At x = -90
    // with width 100, ten pixels reach the screen; an offset of 20 moves the right edge from 10 to
    // -10, which misses it. A null rectangle never meets a screen, even where growing it by 50
    // would cover one. The extreme offsets would overflow plain int arithmetic.
    const Row rows[] = {
        { "10 px overlap, offset 20", QRect(-90, 100, 100, 100), 20, false },
        { "10 px overlap, offset 0", QRect(-90, 100, 100, 100), 0, true },
        { "on the second screen", QRect(900, 10, 100, 100), 20, true },
        { "below the second screen", QRect(900, 310, 100, 100), 0, false },
        { "null", QRect(), 0, false },
        { "null at a place", QRect(10, 10, 0, 0), -50, false },
        { "grown onto a screen", QRect(-150, 100, 100, 100), -60, true },
        { "shrunk to nothing", QRect(0, 0, 100, 100), 50, false },
        { "largest offset", QRect(0, 0, 100, 100), std::numeric_limits<int>::max(), false },
        { "smallest offset", QRect(-5000, -5000, 10, 10), std::numeric_limits<int>::min(), true },
        { "far away", QRect(std::numeric_limits<int>::max() - 100, 0, 50, 50), -10, false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(ZentraUtils::meetsArea(row.geometry, row.offset, screens), row.expected) << row.what;
    // Without any screen there is nothing to meet.
    EXPECT_FALSE(ZentraUtils::meetsArea(QRect(0, 0, 100, 100), 0, {}));

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(utils.virtualScreenContainsGeometry(available, 20));
    // Ten pixels remain on the screen, fewer than the offset of 20 trims away. This relies on no
    // other screen lying to the right.
    EXPECT_FALSE(utils.virtualScreenContainsGeometry(available.translated(available.width() - 10, 0), 20));
}

TEST_F(ZentraUtilsTest, ValuesAndWrites)
{
    QSignalSpy speed(&utils, &ZentraUtils::animationSpeedFactorChanged);
    // The write is accepted, since setProperty returns true, but has no effect: the factor still
    // reads 1.0 and no signal is sent.
    EXPECT_TRUE(utils.setProperty("animationSpeedFactor", 0.5));
    EXPECT_EQ(utils.animationSpeedFactor(), 1.0);
    EXPECT_EQ(speed.count(), 0);
    EXPECT_EQ(utils.minAnimationSpeedFactor(), 0.06);
    EXPECT_FALSE(utils.isWasmOSMac());
    EXPECT_FALSE(utils.isWasmOSWin());
    EXPECT_EQ(utils.wasmUserAgent(), QString());

    QSignalSpy dark(&utils, &ZentraUtils::themeHasDarkBackgroundChanged);
    utils.setProperty("themeHasDarkBackground", true);
    // Writing the same value again must not emit, hence a single signal for two writes.
    utils.setProperty("themeHasDarkBackground", true);
    ASSERT_EQ(dark.count(), 1);
    EXPECT_EQ(dark.at(0).at(0).toBool(), true);

    QSignalSpy geometry(&utils, &ZentraUtils::virtualScreenGeometryChanged);
    const QRect current = utils.virtualScreenGeometry();
    // Writing back the current geometry is no change, so it stays silent.
    utils.setVirtualScreenGeometry(current);
    EXPECT_EQ(geometry.count(), 0);

    // Margins written as a property emit on a change; the update slot always does.
    QSignalSpy margins(&utils, &ZentraUtils::safeAreaMarginsChanged);
    // Default margins are all zero and equal the initial value, so the property write stays
    // silent, while the slot below emits for the very same value.
    utils.setSafeAreaMargins(QMargins());
    EXPECT_EQ(margins.count(), 0);
    utils.updateSafeAreaMargins(QMargins());
    EXPECT_EQ(margins.count(), 1);
    // The cast picks the window overload. A null window and one that was never shown are both
    // ignored, leaving the count at 1.
    utils.updateSafeAreaMargins(static_cast<QQuickWindow*>(nullptr));
    QQuickWindow hidden;
    utils.updateSafeAreaMargins(&hidden);
    EXPECT_EQ(margins.count(), 1);
    QQuickWindow shown;
    shown.show();
    utils.updateSafeAreaMargins(&shown);
    ASSERT_EQ(margins.count(), 2);
    EXPECT_EQ(margins.at(1).at(0).value<QMargins>(), QMargins());
}

TEST_F(ZentraUtilsTest, ItemAncestry)
{
    QQuickItem root;
    QQuickItem child(&root);
    QQuickItem grandchild(&child);
    QQuickItem other;
    // The first argument is the supposed ancestor, the second the item whose parents are searched.
    // An item is not its own ancestor, and null on either side gives false.
    EXPECT_FALSE(utils.hasItemAsAncestor(&root, &root));
    EXPECT_TRUE(utils.hasItemAsAncestor(&root, &child));
    EXPECT_TRUE(utils.hasItemAsAncestor(&root, &grandchild));
    EXPECT_FALSE(utils.hasItemAsAncestor(&grandchild, &root));
    EXPECT_FALSE(utils.hasItemAsAncestor(&root, &other));
    EXPECT_FALSE(utils.hasItemAsAncestor(&root, nullptr));
    EXPECT_FALSE(utils.hasItemAsAncestor(nullptr, &child));
}

TEST_F(ZentraUtilsTest, ClipboardKeepsPlainTextOnly)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    QSignalSpy changed(&utils, &ZentraUtils::clipboardDataChanged);
    auto* data = new QMimeData;
    data->setHtml("<b>bold</b> text");
    data->setText("bold text");
    // The clipboard takes ownership of the data, so it is neither deleted nor used afterwards.
    clipboard->setMimeData(data);
    EXPECT_EQ(changed.count(), 1);
    // The conversion replaces the clipboard's content, which is itself a change and brings the
    // second signal.
    utils.convertClipboardHtmlToPlainText();
    EXPECT_FALSE(clipboard->mimeData()->hasHtml());
    EXPECT_EQ(clipboard->text(), "bold text");
    EXPECT_EQ(changed.count(), 2);

    // Without an HTML part nothing is touched.
    utils.copyToClipboard("plain");
    EXPECT_EQ(changed.count(), 3);
    utils.convertClipboardHtmlToPlainText();
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(clipboard->text(), "plain");
}

TEST_F(ZentraUtilsTest, SystemFacts)
{
    // Three parts separated by single spaces: "linux", a non-empty middle part and the kernel
    // release as uname reports it. A space inside the middle part would make four and fail the
    // size check.
    const QString info = utils.getOSInfo();
    EXPECT_TRUE(info.startsWith("linux ")) << info.toStdString();
    struct utsname name;
    ASSERT_EQ(uname(&name), 0);
    const QStringList parts = info.split(' ');
    ASSERT_EQ(parts.size(), 3) << info.toStdString();
    EXPECT_EQ(parts.at(2), QString::fromLocal8Bit(name.release));
    EXPECT_FALSE(parts.at(1).isEmpty());

    EXPECT_EQ(utils.getLanguageTag("de_DE"), "de-DE");
    EXPECT_TRUE(utils.isOSVersionOrNewer(1, 0));
    EXPECT_FALSE(utils.isOSVersionOrNewer(999, 0));
    EXPECT_FALSE(utils.isMacOSVersionOrNewer(12, 0));
    // Even version 0.0 is refused: the answer depends on the system being macOS, not on the number
    // alone.
    EXPECT_FALSE(utils.isMacOSVersionOrNewer(0, 0));
}

TEST_F(ZentraUtilsTest, PointerIsPolledWhileListenedTo)
{
    const auto* poll = utils.findChild<QTimer*>("cursorPoll");
    ASSERT_TRUE(poll);
    EXPECT_EQ(poll->interval(), 160);
    // Nothing listens: nothing polls (each poll asks the window system).
    EXPECT_FALSE(poll->isActive());
    {
        // Connecting the spy is what starts the timer; the end of this block destroys the spy and
        // so drops the last listener.
        QSignalSpy moved(&utils, &ZentraUtils::cursorPosChanged);
        EXPECT_TRUE(poll->isActive());
        // Taken relative to the present position, so that the pointer really moves.
        const QPoint target = QCursor::pos() + QPoint(37, 11);
        QCursor::setPos(target);
        // The move alone sends nothing to the object: the next poll reports it.
        EXPECT_EQ(moved.count(), 0);
        ASSERT_TRUE(moved.wait(5000));
        EXPECT_EQ(utils.cursorPos(), target);
        EXPECT_EQ(moved.count(), 1);
    }
    // The timer may stop a little after the listener is gone, so this waits instead of checking at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !poll->isActive(); }, 5000));
}

// A binding to cursorPos listens as long as it exists, and follows the pointer.
TEST(ZentraUtilsBindingTest, BindingFollowsThePointer)
{
    QQmlEngine engine;
    addLibraryImportPaths(engine);
    QString errors;
    auto object = createFromQml(engine,
        "import QtQml\nimport Zentra\nQtObject { property var utils: ZentraUtils; "
        "property point pointer: ZentraUtils.cursorPos }",
        &errors);
    ASSERT_TRUE(object) << errors.toStdString();
    auto* utils = object->property("utils").value<QObject*>();
    ASSERT_TRUE(utils);
    const auto* poll = utils->findChild<QTimer*>("cursorPoll");
    ASSERT_TRUE(poll);
    EXPECT_TRUE(poll->isActive());
    const QPoint target = QCursor::pos() + QPoint(-23, 19);
    QCursor::setPos(target);
    EXPECT_TRUE(QTest::qWaitFor([&] { return object->property("pointer").toPoint() == target; }, 5000));
    // Destroys the binding while the engine, and with it the instance that owns the timer, lives
    // on; the pointer to the timer stays valid for the check below.
    object.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !poll->isActive(); }, 5000));
}


TEST_F(ZentraUtilsTest, ScreensAreFollowed)
{
    const auto* poll = utils.findChild<QTimer*>("geometryPoll");
    ASSERT_TRUE(poll);
    EXPECT_EQ(poll->interval(), 500);
    QScreen* const original = QGuiApplication::primaryScreen();
    ASSERT_EQ(utils.primaryScreen(), original);
    EXPECT_EQ(utils.virtualScreenGeometry(), original->virtualGeometry());

    // Both test screens hold a pointer to this list, so it must outlive them and be kept in step
    // with the screens added and removed.
    QList<QPlatformScreen*> desktop;
    auto* left = new TestScreen(QRect(0, 0, 1000, 800), &desktop);
    auto* right = new TestScreen(QRect(1000, 0, 500, 400), &desktop);
    desktop = { left, right };
    QSignalSpy primary(&utils, &ZentraUtils::primaryScreenChanged);
    // The second argument makes this screen the primary one. The other is added without it, so
    // only one change of the primary screen is counted.
    QWindowSystemInterface::handleScreenAdded(left, true);
    QWindowSystemInterface::handleScreenAdded(right);
    ASSERT_EQ(primary.count(), 1);
    EXPECT_EQ(utils.primaryScreen(), left->screen());
    // The union of both screens: 1000 + 500 wide, and as high as the taller one, 800.
    EXPECT_TRUE(QTest::qWaitFor([&] { return utils.virtualScreenGeometry() == QRect(0, 0, 1500, 800); }, 5000))
        << utils.virtualScreenGeometry().width();

    right->setGeometry(QRect(1000, 0, 700, 900));
    EXPECT_TRUE(QTest::qWaitFor([&] { return utils.virtualScreenGeometry() == QRect(0, 0, 1700, 900); }, 5000))
        << utils.virtualScreenGeometry().width();

    // The list is shortened first, because handleScreenRemoved deletes the platform screen and the
    // list would otherwise still name it.
    desktop = { left };
    QWindowSystemInterface::handleScreenRemoved(right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return utils.virtualScreenGeometry() == QRect(0, 0, 1000, 800); }, 5000))
        << utils.virtualScreenGeometry().width();

    // The primary screen goes: the application's next one takes over.
    desktop = {};
    QWindowSystemInterface::handleScreenRemoved(left);
    // The primary screen is followed at once, whereas the geometry below may take until a later
    // poll.
    EXPECT_EQ(utils.primaryScreen(), original);
    EXPECT_TRUE(QTest::qWaitFor([&] { return utils.virtualScreenGeometry() == original->virtualGeometry(); }, 5000))
        << utils.virtualScreenGeometry().width();
}

// Each QML engine makes its own instance on first use and owns it.
TEST(ZentraUtilsSingletonTest, OneInstancePerEngine)
{
    LogCapture capture;
    const QByteArray uses
        = "import QtQml\nimport Zentra\nQtObject { property var a: ZentraUtils; "
          "property var b: ZentraUtils; property var focus: FocusTool; property var focus2: FocusTool }";
    const QByteArray noUse = "import QtQml\nimport Zentra\nQtObject {}";
    // Uses EXPECT because a lambda that returns a value cannot use ASSERT; a failed load returns
    // null, which the instance lambda below tolerates.
    const auto load = [](QQmlEngine& engine, const QByteArray& document) {
        addLibraryImportPaths(engine);
        QString errors;
        auto object = createFromQml(engine, document, &errors);
        EXPECT_TRUE(object) << errors.toStdString();
        return object;
    };
    const auto instance = [](const std::unique_ptr<QObject>& object, const char* name) {
        return object ? object->property(name).value<QObject*>() : nullptr;
    };

    {
        // Each engine is declared before its object, so the object is destroyed first. The block's
        // end removes all of its engines and their instances.
        QQmlEngine first;
        auto one = load(first, uses);
        ASSERT_TRUE(instance(one, "a"));
        EXPECT_EQ(instance(one, "a"), instance(one, "b"));
        EXPECT_EQ(instance(one, "focus"), instance(one, "focus2"));
        // JavaScript ownership means the engine deletes the instance, so it must not be deleted
        // from here.
        EXPECT_EQ(QQmlEngine::objectOwnership(instance(one, "a")), QQmlEngine::JavaScriptOwnership);

        // Not made before a document uses it.
        QQmlEngine idle;
        load(idle, noUse);
        EXPECT_EQ(capture.count(secondInstance), 0u);

        QQmlEngine second;
        auto two = load(second, uses);
        EXPECT_NE(instance(two, "a"), instance(one, "a"));
        EXPECT_NE(instance(two, "focus"), instance(one, "focus"));
        EXPECT_EQ(capture.count(secondInstance), 1u);
        // The second instance works all the same.
        EXPECT_EQ(qobject_cast<ZentraUtils*>(instance(two, "a"))->compressStringWithBase64(""), "AAAAAA==");
    }

    // Once the others are gone, a new engine's instance is the only one again.
    capture.clear();
    // Held by pointers so that the object and then its engine can be destroyed midway through the
    // test.
    auto later = std::make_unique<QQmlEngine>();
    auto three = load(*later, uses);
    EXPECT_TRUE(instance(three, "a"));
    EXPECT_EQ(capture.count(secondInstance), 0u);

    // Any instance alive counts, not only the first one made.
    ZentraUtils another;
    EXPECT_EQ(capture.count(secondInstance), 1u);
    three.reset();
    later.reset();
    QQmlEngine last;
    load(last, uses);
    // The engine's instance that came first is gone, but the one made directly is still alive, so
    // this new one is announced as well and the count goes from 1 to 2.
    EXPECT_EQ(capture.count(secondInstance), 2u);
}
