// The small shared rules of utils: flags, names, file names, search words, numbers.
#include "log_capture.h"
#include "utils.h"

#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QRect>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Utils, ParseBoolAcceptsOnlyTrueOnAndOne)
{
    // Letter case is ignored, but the whole text has to match: surrounding spaces, a leading zero
    // ("01") or an extra letter ("onn") make it false.
    const std::pair<const char*, bool> cases[] = {
        { "true", true },
        { "TRUE", true },
        { "True", true },
        { "on", true },
        { "On", true },
        { "ON", true },
        { "1", true },
        { "", false },
        { "0", false },
        { "01", false },
        { " true", false },
        { "true ", false },
        { "yes", false },
        { "2", false },
        { "off", false },
        { "false", false },
        { "onn", false },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(utils::parseBool(QString::fromUtf8(text)), expected) << '"' << text << '"';
}

TEST(Utils, EnvironmentFlagsAndColourDecision)
{
    // Start from an unset variable, so that a value inherited from the calling shell can't decide
    // the result.
    qunsetenv("CORVANE_TEST_FLAG");
    EXPECT_FALSE(utils::envFlag("CORVANE_TEST_FLAG"));
    EXPECT_EQ(utils::envValue("CORVANE_TEST_FLAG"), QString());
    ASSERT_TRUE(utils::setEnvironmentVariable("CORVANE_TEST_FLAG", "oN"));
    EXPECT_TRUE(utils::envFlag("CORVANE_TEST_FLAG"));
    // envValue has to return non-ASCII text unharmed, and a variable that is set but holds no
    // accepted word still counts as a false flag.
    ASSERT_TRUE(utils::setEnvironmentVariable("CORVANE_TEST_FLAG", "Grüße"));
    EXPECT_EQ(utils::envValue("CORVANE_TEST_FLAG"), QStringLiteral("Grüße"));
    EXPECT_FALSE(utils::envFlag("CORVANE_TEST_FLAG"));
    qunsetenv("CORVANE_TEST_FLAG");

    // A nullptr stands for a variable that is not set, and nullopt for "the environment decides
    // nothing".
    struct Case {
        const char* noColor;
        const char* force;
        std::optional<bool> expected;
    };
    // An accepted NO_COLOR wins over CLICOLOR_FORCE: "true" with "1" gives false. A CLICOLOR_FORCE
    // of "0" does not turn colour off; it leaves the decision open.
    const Case cases[] = {
        { nullptr, nullptr, std::nullopt },
        { "1", nullptr, false },
        { "true", "1", false },
        { "yes", nullptr, std::nullopt }, // only the values of parseBool count
        { "yes", "on", true },
        { nullptr, "TRUE", true },
        { "0", "0", std::nullopt },
    };
    for (const auto& c : cases) {
        // Both variables are set or removed in each row, so nothing carries over from the row
        // before.
        c.noColor ? qputenv("NO_COLOR", c.noColor) : qunsetenv("NO_COLOR");
        c.force ? qputenv("CLICOLOR_FORCE", c.force) : qunsetenv("CLICOLOR_FORCE");
        EXPECT_EQ(utils::colorOverrideFromEnvironment(), c.expected)
            << (c.noColor ? c.noColor : "-") << ' ' << (c.force ? c.force : "-");
    }
    // The environment belongs to the whole process, so later tests would see the last row's
    // values.
    qunsetenv("NO_COLOR");
    qunsetenv("CLICOLOR_FORCE");
}

TEST(Utils, OsNamesAndVersions)
{
    // Ties this test to a Linux host.
    EXPECT_EQ(utils::osName(), QStringLiteral("linux"));
    // The first argument may be an alias: "osx" counts as "mac" and "windows" as "win". The
    // comparison respects letter case, so "Mac" is refused.
    EXPECT_TRUE(utils::osNameMatches("osx", "mac"));
    EXPECT_TRUE(utils::osNameMatches("windows", "win"));
    EXPECT_TRUE(utils::osNameMatches("linux", "linux"));
    EXPECT_FALSE(utils::osNameMatches("Mac", "mac"));
    EXPECT_FALSE(utils::osNameMatches("win", "mac"));

    // Parts absent from the text count as 0: "14.5" satisfies 14.5.0 but not 14.5.1. An earlier
    // part settles the matter before a later one, so "14.5.2" satisfies 14.4.9 although 2 is less
    // than 9.
    EXPECT_TRUE(utils::isVersionAtLeast("14.5", 12, 0, 0));
    EXPECT_TRUE(utils::isVersionAtLeast("14.5", 14, 5, 0));
    EXPECT_FALSE(utils::isVersionAtLeast("14.5", 14, 5, 1));
    EXPECT_FALSE(utils::isVersionAtLeast("14.5", 14, 6, 0));
    EXPECT_TRUE(utils::isVersionAtLeast("14.5.2", 14, 4, 9));
    EXPECT_TRUE(utils::isVersionAtLeast("12", 12, 0, 0));
    EXPECT_FALSE(utils::isVersionAtLeast("x.y", 0, 0, 1));
    EXPECT_TRUE(utils::isOsVersionAtLeast(0, 0, 0));
}

TEST(Utils, SanitizeFileName)
{
    // Forbidden characters become "_", and trailing dots and outer spaces go: "a:b?.txt.." turns
    // into "a_b_.txt". A name Windows reserves for a device gets a leading "_", as in "_con", but
    // COM0 is not one of these. If nothing is left, the result is "_", so it is not empty even for
    // empty input. Leading dots stay, and with the slashes replaced "../" can't climb out of a
    // folder.
    const std::pair<const char*, const char*> cases[] = {
        { "a:b?.txt..", "a_b_.txt" },
        { "  con  ", "_con" },
        { "...", "_" },
        { "COM0", "COM0" },
        { "lpt9", "_lpt9" },
        { "", "_" },
        { "a/b\\c<d>e\"f|g*h", "a_b_c_d_e_f_g_h" },
        { "tab\there\x7f", "tab_here_" },
        { "Grüße.pdf", "Grüße.pdf" },
        { " ../../etc/passwd", ".._.._etc_passwd" },
        // Controls of every kind become "_", invisible characters are left out.
        { "\u202Etxt.exe", "txt.exe" },
        { "a\u202A\u202B\u202C\u202Db.txt", "ab.txt" },
        { "a\u2066\u2067\u2068\u2069b.txt", "ab.txt" },
        { "a\u200B\u200C\u200D\u200E\u200F\u2060\uFEFF\u061Cb.txt", "ab.txt" },
        { "a\U000E0041b.txt", "ab.txt" },
        { "a\u2028b\u2029c.txt", "abc.txt" },
        { "a\u0085b\u009Bc.txt", "a_b_c.txt" },
        { "a\x1b[31mb.txt", "a_[31mb.txt" },
        { "\u05E9\u05DC\u05D5\u05DD.txt", "\u05E9\u05DC\u05D5\u05DD.txt" },
        { "\U0001F600 party.png", "\U0001F600 party.png" },
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(utils::sanitizeFileName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(Utils, MatchesSearchWords)
{
    struct Case {
        const char* text;
        const char* filter;
        bool expected;
    };
    // The filter is split at spaces, and each of its words must begin some word of the text, in
    // any order and letter case. That is why "lue" fails on "Blue Room" while "blu roo" fits "room
    // blue". A filter without words matches nothing, rather than everything.
    const Case cases[] = {
        { "Blue Room", "   ", false },
        { "Blue Room", "", false },
        { "Blue Room", "blu roo", true },
        { "room blue", "blu roo", true },
        { "Blue Room", "lue", false },
        { "Blue-Room", "room", true },
        { "Blue Room", "blue green", false },
        { "Blueblue", "blue", true },
        { "xblue blue", "blue", true }, // the second occurrence starts a word
        { "Anna\u00a0Schmidt", "schm", true },
        { "Anna\u2003Schmidt", "schm", true },
        { "Anna(Schmidt)", "schm", true },
        { "Annaschmidt", "schm", false },
        { "ÄRZTE", "ärz", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(utils::matchesSearchWords(QString::fromUtf8(c.text), QString::fromUtf8(c.filter)), c.expected)
            << c.text << " / " << c.filter;
}

TEST(Utils, StringHelpers)
{
    // A match at the beginning is enough, so "--reset" also removes "--resetsettings". An empty
    // string therefore removes every entry, while an empty list removes none.
    EXPECT_EQ(utils::removeStrings({ "--reset", "--resetsettings", "-x" }, { "--reset" }), QStringList({ "-x" }));
    EXPECT_EQ(utils::removeStrings({ "a", "b" }, { "" }), QStringList());
    EXPECT_EQ(utils::removeStrings({ "a", "b" }, {}), QStringList({ "a", "b" }));

    // argv needs writable char arrays, since string literals are const.
    char a0[] = "corvane";
    char a1[] = "--url=Grüße";
    char* argv[] = { a0, a1, nullptr };
    // The count of 3 takes in the closing nullptr, which has to come out as an empty string
    // instead of being dereferenced.
    EXPECT_EQ(utils::argumentsToStringList(3, argv), QStringList({ "corvane", QStringLiteral("--url=Grüße"), "" }));

    // Both occurrences of the scheme are shortened to ":", whatever their letter case, not just
    // the one at the front.
    EXPECT_EQ(utils::qrcUrlToResourcePath("QRC:/a/qrc:/b.png"), QStringLiteral(":/a/:/b.png"));
    // The time itself changes from run to run, so only its shape of two, two and three digits is
    // checked.
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\d$").match(utils::currentTimeString()).hasMatch());

    const std::pair<const char*, bool> urls[] = {
        { "https://example.com/path?q=1", true },
        { "www.example.com", true },
        { "ftp://files.example.com:21/x", true },
        { "ab://x", false },
        { "example.com", false },
        { "https://exa mple.com", false },
    };
    for (const auto& [text, expected] : urls)
        EXPECT_EQ(utils::isUrl(text), expected) << text;
    const std::pair<const char*, bool> mails[] = {
        { "anna@example.com", true },
        { "anna.b-c@example.org", true },
        { "anna@example", false },
        { "anna@sub.example.com", false },
        { "@example.com", false },
        { "anna example@x.y", false },
        // The local part needs two characters and takes closing brackets only at its end.
        { "a@example.com", false },
        { ".a@example.com", false },
        { "ab]]@example.com", true },
        { "a]@example.com", false },
        { "a.[b@example.com", true },
    };
    for (const auto& [text, expected] : mails)
        EXPECT_EQ(utils::isEmailAddress(text), expected) << text;
}

TEST(Utils, LanguageAndPlatformFacts)
{
    EXPECT_EQ(utils::languageTag(QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("de-DE"));
    // Serbian in Latin script is used because its full tag has three parts: language, script and
    // territory.
    const QLocale serbianLatin(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
    // Checks the precondition for the next line: two hyphens, as in sr-Latn-RS. Without them the
    // shortening to sr-Latn would not be exercised.
    ASSERT_EQ(serbianLatin.uiLanguages().value(0).count('-'), 2) << serbianLatin.uiLanguages().join(',').toStdString();
    EXPECT_EQ(utils::languageTag(serbianLatin), QStringLiteral("sr-Latn"))
        << serbianLatin.uiLanguages().join(',').toStdString();
    // The C locale stands for no human language, so its tag is empty.
    EXPECT_EQ(utils::languageTag(QLocale::c()), QString());
    EXPECT_TRUE(utils::timeZoneName().startsWith("UTC")) << utils::timeZoneName().toStdString();
    EXPECT_EQ(utils::applicationName(), QStringLiteral("corvane"));
    EXPECT_FALSE(utils::hasGuiApplication());
    EXPECT_FALSE(utils::displaySessionInfo().isRestricted());
    // A default session has index 0 and no restriction; the line below sets the flag explicitly to
    // show that it is reported.
    EXPECT_EQ(utils::displaySessionInfo().index(), 0);
    EXPECT_TRUE(utils::DisplaySessionInfo(0, utils::DisplaySessionInfo::Restricted).isRestricted());
}

TEST(Utils, AppBundlePathWalksUpFromTheStartDirectory)
{
    QTemporaryDir dir;
    // The nested inner.app gives a start directory that itself ends in ".app", which the second
    // lookup needs.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Corvane.app/Contents/MacOS/inner.app"));
    const QString bundle = QDir(dir.path()).absoluteFilePath("Corvane.app");
    // The climb goes from MacOS past Contents to Corvane.app.
    EXPECT_EQ(utils::appBundlePath(bundle + "/Contents/MacOS"), bundle);
    // The start directory itself is not tested.
    EXPECT_EQ(utils::appBundlePath(bundle + "/Contents/MacOS/inner.app"), bundle);
    EXPECT_EQ(utils::appBundlePath(dir.path()), QString());
    // The root has no parent, so the climb must end there with an empty result instead of looping.
    EXPECT_EQ(utils::appBundlePath("/"), QString());
}

TEST(Utils, RandomInRange)
{
    // The upper bound is exclusive. An empty range (5, 5) and a reversed one (10, 5) both return
    // the first argument.
    EXPECT_EQ(utils::randomInRange(5, 5), 5);
    EXPECT_EQ(utils::randomInRange(10, 5), 10);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(utils::randomInRange(0, 1), 0);
    // Spans of 2^32 and more use their full width.
    const std::int64_t high = std::int64_t(1) << 40;
    // A draw below 2^40 falls under 2^32 with a chance of 1 in 256, so 64 even draws in a row
    // practically can't all do so. A generator limited to 32 bits would leave this false.
    bool above32 = false;
    for (int i = 0; i < 64; ++i) {
        const std::int64_t v = utils::randomInRange(0, high);
        ASSERT_TRUE(v >= 0 && v < high);
        above32 = above32 || v >= (std::int64_t(1) << 32);
    }
    EXPECT_TRUE(above32);
    // The span from the lowest to the highest value is 2^64 - 1, which overflows a signed 64-bit
    // subtraction. Even draws all of one sign have a chance of only 1 in 2^63.
    const auto lo = std::numeric_limits<std::int64_t>::min();
    const auto hi = std::numeric_limits<std::int64_t>::max();
    bool positive = false, negative = false;
    for (int i = 0; i < 64; ++i) {
        const std::int64_t v = utils::randomInRange(lo, hi);
        ASSERT_LT(v, hi);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(positive && negative);
    for (int i = 0; i < 100; ++i) {
        const std::int64_t v = utils::randomInRange(-3, 3);
        ASSERT_TRUE(v >= -3 && v < 3) << v;
    }
}

TEST(Utils, NumbersAndGeometry)
{
    EXPECT_EQ(utils::roundDownToEven(7), 6);
    EXPECT_EQ(utils::roundDownToEven(8), 8);
    // Rounding goes towards minus infinity: -3 gives -4, where dividing by 2 and multiplying again
    // would give -2.
    EXPECT_EQ(utils::roundDownToEven(-3), -4);
    EXPECT_EQ(utils::roundDownToEven(QSize(641, 479)), QSize(640, 478));
    // The swapped bytes are what a little-endian host gives; a big-endian one would return the
    // value unchanged.
    EXPECT_EQ(utils::toBigEndian32(0x01020304u), 0x04030201u);
    EXPECT_EQ(utils::fromBigEndian32(utils::toBigEndian32(0xdeadbeefu)), 0xdeadbeefu);

    QObject o1, o2;
    EXPECT_TRUE(utils::isSameNonNull(&o1, &o1));
    EXPECT_FALSE(utils::isSameNonNull(&o1, &o2));
    // Two null pointers are equal, yet they don't count as the same object.
    EXPECT_FALSE(utils::isSameNonNull(nullptr, nullptr));

    const QRect window(100, 100, 200, 200);
    const QRect equal[] = { QRect(0, 0, 200, 200), QRect(200, 200, 200, 200) }; // 100x100 overlap each
    // A tie goes to the lower index.
    EXPECT_EQ(utils::bestMatchingRect(window, equal, 2), 0);
    // The window covers 100 to 299 on both axes. The first rectangle overlaps it by 50x50, the
    // second by 150x150, so the larger area wins.
    const QRect larger[] = { QRect(0, 0, 150, 150), QRect(150, 150, 500, 500) };
    EXPECT_EQ(utils::bestMatchingRect(window, larger, 2), 1);
    // Nothing overlaps here, so the nearest rectangle is chosen even though it is not the first.
    const QRect apart[] = { QRect(1000, 1000, 100, 100), QRect(400, 0, 100, 100), QRect(100000, 100000, 10, 10) };
    EXPECT_EQ(utils::bestMatchingRect(window, apart, 3), 1);
    const QRect farAway[] = { QRect(200000, 200000, 10, 10) }; // distance beyond 32 bits
    EXPECT_EQ(utils::bestMatchingRect(window, farAway, 1), 0);
    // With no candidates the index is -1, which callers have to check before using it.
    EXPECT_EQ(utils::bestMatchingRect(window, nullptr, 0), -1);
    // The window's last column is 299. The second rectangle starts right beside it at 300 and
    // shares its rows, while the first ends at y = 9, far above the window's top at 100.
    const QRect touching[]
        = { QRect(301, 0, 10, 10), QRect(300, 100, 10, 10) }; // neither overlaps; the second is nearer
    EXPECT_EQ(utils::bestMatchingRect(window, touching, 2), 1);
}

TEST(Utils, MoveToNewThreadEndsTheThreadWithTheObject)
{
    // Drops records from earlier tests, since exactly one matching record is expected below.
    LogCapture::instance().clear();
    // Made without a parent, because Qt refuses to move an object that has one to another thread.
    auto* object = new QObject;
    utils::moveToNewThread(object, QStringLiteral("worker-under-test"));
    QThread* thread = object->thread();
    ASSERT_NE(thread, QThread::currentThread());
    EXPECT_EQ(thread->objectName(), QStringLiteral("worker-under-test"));
    EXPECT_TRUE(thread->isRunning());
    // The spy must be connected before deleteLater(), or the signal could be gone before anyone
    // listens.
    QSignalSpy threadGone(thread, &QObject::destroyed);
    object->deleteLater(); // runs on the worker thread
    // Returns as soon as the signal arrives, after 5 seconds at the latest. From here on thread
    // points to a deleted object and must not be dereferenced.
    ASSERT_TRUE(threadGone.wait(5000));
    const auto records = LogCapture::instance().withMessage("worker-under-test destroyed");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::DEBU);
    EXPECT_TRUE(fieldOf(records[0], "threadPtr").has_value());
}

// When the application object goes, no thread made here may still run: one
// whose object has just gone and one whose object is still alive both end.
TEST(Utils, FinishMovedThreadsStopsAndWaitsForEveryThread)
{
    auto* gone = new QObject;
    auto* kept = new QObject;
    utils::moveToNewThread(gone, QStringLiteral("worker-ending"));
    utils::moveToNewThread(kept, QStringLiteral("worker-still-busy"));
    // Both threads delete themselves, so plain pointers could dangle; a QPointer becomes null
    // instead. The threads are read before deleteLater(), after which gone may vanish at any
    // moment.
    QPointer<QThread> ending = gone->thread();
    QPointer<QThread> busy = kept->thread();
    gone->deleteLater();
    utils::finishMovedThreads();
    // This thread may have deleted itself already, which is just as good as finished.
    if (ending)
        EXPECT_TRUE(ending->isFinished());
    // The thread whose object is alive must still exist right after the call, stopped but not yet
    // deleted.
    ASSERT_TRUE(busy);
    EXPECT_TRUE(busy->isFinished());
    // Deleting the object from this thread is allowed only because its own thread has stopped and
    // can no longer deliver events to it.
    delete kept;
    // Each deletes itself once stopped.
    QTRY_VERIFY(ending.isNull() && busy.isNull());
}

} // namespace
