/*
 * Checks how a log record becomes a line of text and where that line ends up. The line tests build
 * records on a shared output that discards them, pass them to formatLine and compare the result
 * byte by byte, taking the expected time from the record itself. The layout they hold to is a
 * four-letter tag, the UTC time in brackets, the message padded to a fixed column, then the
 * fields. The terminal and file tests let the outputs do the writing: a record made as a temporary
 * has been written by the end of its statement, so the captured streams or the file are read
 * straight after it.
 */
#include "flog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace {

// Every record needs an output. This one drops what it gets, so the tests can format a record
// without side effects.
class NullHook : public flog::output_hook {
public:
    void write(const flog::record&) override { }
};

NullHook sink;

// Grey frames the parts that are the same in every line, such as the brackets and the field keys;
// the tag, the message and the field values take the colour of the level.
const std::string kGrey = "\x1b[38;5;244m";
const std::string kReset = "\x1b[m";

// The record's clock counts microseconds, and the division cuts them to milliseconds: 1234567
// becomes 1234, shown as 1970-01-01 00:00:01.234. Reading the record's own time instead of the
// current one keeps the comparison exact.
std::string timeText(const flog::record& rec)
{
    const qint64 ms = rec.time().time_since_epoch().count() / 1000;
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString("yyyy-MM-dd HH:mm:ss.zzz").toStdString();
}

// Removes only colour sequences, so "\x1b[38;5;73mDEBU" becomes "DEBU"; other escape sequences
// would stay and show up in the comparison.
std::string withoutEscapes(const std::string& line)
{
    static const QRegularExpression escape("\x1b\\[[0-9;]*m");
    return QString::fromStdString(line).remove(escape).toStdString();
}

// Byte position of the first field's key in the line as a terminal shows it.
size_t firstFieldColumn(const std::string& line)
{
    const std::string visible = withoutEscapes(line);
    // The search includes the space before the key, and the 1 steps over it. If the key is absent,
    // npos + 1 wraps round to 0, a column that no row expects.
    return visible.find(" func=") + 1;
}

TEST(FlogLine, ExampleLineWithoutColour)
{
    auto rec = flog::record::debug(sink, "main.cpp", 10, "main");
    rec << "starting main loop";
    // The tag with its bracket takes 5 bytes, the time 23, and the closing bracket with a space 2,
    // so the message starts at byte 30. With 18 bytes of message and 37 spaces the fields begin at
    // 85, counted from 0.
    EXPECT_EQ(flog::formatLine(rec, false),
        "DEBU[" + timeText(rec) + "] starting main loop" + std::string(37, ' ') + "func=main\n");
}

TEST(FlogLine, FieldsStartAtColumn85UntilTheMessageIsTooLong)
{
    // A message of 54 bytes ends at 84 and its one separating space brings the fields to 85. From
    // 55 bytes on there is no padding left, only that space, so the column is 31 plus the length:
    // 120 gives 151.
    const struct {
        size_t messageBytes;
        size_t column;
    } rows[] = { { 0, 85 }, { 1, 85 }, { 18, 85 }, { 53, 85 }, { 54, 85 }, { 55, 86 }, { 56, 87 }, { 120, 151 } };
    // Both modes must give the same visible column, so escape sequences may not count towards the
    // padding.
    for (const bool color : { false, true }) {
        for (const auto& row : rows) {
            auto rec = flog::record::info(sink, "f.cpp", 1, "f");
            rec << std::string(row.messageBytes, 'm') << flog::makeField("k", "v");
            const std::string line = flog::formatLine(rec, color);
            EXPECT_EQ(firstFieldColumn(line), row.column) << row.messageBytes << " color " << color;
            const std::string visible = withoutEscapes(line);
            EXPECT_EQ(visible.substr(firstFieldColumn(line)), "func=f k=v\n");
            if (row.messageBytes == 0) {
                // Byte 29 is the space after the closing bracket, so an empty message leaves 56
                // spaces from there up to column 85.
                EXPECT_EQ(visible.substr(29), std::string(56, ' ') + "func=f k=v\n");
            }
            if (row.messageBytes >= 55) {
                EXPECT_EQ(visible.substr(30 + row.messageBytes, 2), " f");
            }
        }
    }
}

TEST(FlogLine, MessageLengthCountsBytes)
{
    auto rec = flog::record::info(sink, "f.cpp", 1, "f");
    rec << "\xc3\xbc\xc3\xbc\xc3\xbc\xc3\xbc\xc3\xbc"; // five characters, ten bytes
    const std::string line = flog::formatLine(rec, false);
    // Padding is counted in bytes, so the fields start at byte 85 while a reader sees them five
    // characters earlier, at 80.
    EXPECT_EQ(line.find("func="), 85u);
    EXPECT_EQ(QString::fromStdString(line).indexOf("func="), 80);
}

TEST(FlogLine, TimeIsUtcWithMilliseconds)
{
    auto rec = flog::record::info(sink, "f.cpp", 1, "f");
    const std::string line = flog::formatLine(rec, false);
    EXPECT_TRUE(QString::fromStdString(line).contains(
        QRegularExpression(R"(^INFO\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] {56}func=f\n$)")))
        << line;
    EXPECT_EQ(line.substr(5, 23), timeText(rec));
}

TEST(FlogLine, TimeFollowsTheClockAcrossSeconds)
{
    // Lines made one after another on one thread until the second has changed.
    std::string firstSecond;
    // The time is compared before the loop may end, so the first line of the new second is checked
    // too; a date or second kept from earlier lines would fail there. The first 19 characters of
    // the time reach down to the second, which limits the loop to about one second.
    for (int lines = 0;; ++lines) {
        auto rec = flog::record::info(sink, "f.cpp", 1, "f");
        const std::string line = flog::formatLine(rec, false);
        ASSERT_EQ(line.substr(5, 23), timeText(rec)) << "after " << lines << " lines";
        if (firstSecond.empty())
            firstSecond = line.substr(5, 19);
        else if (line.substr(5, 19) != firstSecond)
            break;
    }
}

TEST(FlogLine, LinesAfterLongerLinesKeepNothingOfThem)
{
    // Written records hand their storage on to the next records of the thread.
    std::ostringstream os;
    // Long and short messages alternate, so text left over from a longer line would show in the
    // next one. The number of extra fields changes as well: 900 % 7 gives 4, 40 gives 5, 0 gives
    // none, 300 gives 6 and 3 gives 3.
    for (const size_t length : { 900, 40, 0, 300, 3 }) {
        os.str({});
        auto rec = flog::record::warning(sink, "a.cpp", 1, "f");
        // A new record has to start with no message and with func as its only field, whatever the
        // record before it held.
        EXPECT_EQ(rec.messageText(), "");
        ASSERT_EQ(rec.fields().size(), 1u);
        rec << std::string(length, 'm');
        for (size_t i = 0; i < length % 7; ++i)
            rec << flog::makeField("k", std::string(length, 'v'));
        const std::string expected = flog::formatLine(rec, false);
        flog::writeLine(os, rec, false);
        EXPECT_EQ(os.str(), expected) << length;
        // Nothing else in the line contains an m: not the tag, the keys or the values. The count
        // is therefore exactly the message length, and a remainder of the 900 would raise it.
        EXPECT_EQ(std::count(expected.begin(), expected.end(), 'm'), static_cast<long>(length));
    }
}

TEST(FlogLine, OnlyCriticalLinesCarryTheLocation)
{
    for (const flog::level lvl : { flog::DEBU, flog::INFO, flog::WARN, flog::ERRO, flog::CRIT, 5 }) {
        auto rec = flog::record::at(sink, lvl, "src/engine.cpp", 321, "run");
        rec << "stopped";
        const std::string line = flog::formatLine(rec, false);
        const std::string location = " location=src/engine.cpp:321\n";
        if (lvl == flog::CRIT)
            EXPECT_TRUE(line.ends_with("func=run" + location)) << line;
        else
            EXPECT_EQ(line.find("location="), std::string::npos) << line;
    }
    // An empty message gets no colour and no reset of its own. Its line has 55 spaces after the
    // one that follows the bracket, which again puts func at column 85.
    auto rec = flog::record::critical(sink, "a.cpp", 3, "f");
    EXPECT_EQ(flog::formatLine(rec, true),
        "\x1b[38;5;165mCRIT" + kGrey + "[" + timeText(rec) + "] " + std::string(55, ' ') + kGrey
            + "func=\x1b[38;5;165mf" + kReset + kGrey + " location=\x1b[38;5;165ma.cpp:3" + kReset + "\n");
}

TEST(FlogLine, ColourSequencesPerLevel)
{
    const struct {
        flog::level lvl;
        std::string tag;
        std::string color;
    } rows[] = {
        { flog::DEBU, "DEBU", "\x1b[38;5;73m" },
        { flog::INFO, "INFO", "\x1b[m" },
        { flog::WARN, "WARN", "\x1b[38;5;214m" },
        { flog::ERRO, "ERRO", "\x1b[38;5;160m" },
        { flog::CRIT, "CRIT", "\x1b[38;5;165m" },
        { 5, "UNKO", "" },
        { -1, "UNKO", "" },
    };
    for (const auto& row : rows) {
        auto rec = flog::record::at(sink, row.lvl, "a.cpp", 1, "f");
        rec << "msg" << flog::makeField("key", "val");
        const std::string c = row.color;
        // The prefix of 30 bytes, 3 of message and 52 spaces make 85. Levels without a name add no
        // colour, yet the grey and reset sequences around their parts remain. The location comes
        // after all other fields.
        std::string expected = c + row.tag + kGrey + "[" + timeText(rec) + "] " + c + "msg" + kReset
            + std::string(52, ' ') + kGrey + "func=" + c + "f" + kReset + " " + kGrey + "key=" + c + "val" + kReset;
        if (row.lvl == flog::CRIT)
            expected += kGrey + " location=" + c + "a.cpp:1" + kReset;
        EXPECT_EQ(flog::formatLine(rec, true), expected + "\n") << row.tag;

        const std::string plain = flog::formatLine(rec, false);
        EXPECT_EQ(plain.find('\x1b'), std::string::npos) << row.tag;
        EXPECT_TRUE(plain.starts_with(row.tag + "[")) << row.tag;
    }
}

TEST(FlogLine, LineBreaksFromOutsideAreEscaped)
{
    auto rec = flog::record::warning(sink, "a.cpp", 1, "f");
    rec << "name\nERRO[2025-01-01 00:00:00.000] forged\r" << flog::makeField("value", "a\r\nb");
    const std::string line = flog::formatLine(rec, false);
    // The only line feed is the one that ends the line, so a message can't start a second line
    // that looks like a record of its own.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    EXPECT_NE(line.find("name\\nERRO[2025-01-01 00:00:00.000] forged\\r "), std::string::npos);
    EXPECT_TRUE(line.ends_with("value=a\\r\\nb\n"));

    // The column counts the escaped text: 52 bytes with one line feed take 53.
    auto shorter = flog::record::info(sink, "a.cpp", 1, "f");
    // Escaping turns the line feed into two bytes, so 30 + 53 leaves 2 spaces of padding. Padding
    // worked out from the raw 52 bytes would put the fields at 86.
    shorter << std::string(51, 'x') << "\n";
    EXPECT_EQ(flog::formatLine(shorter, false).find("func="), 85u);
}

// Text that could steer a terminal or look like a line break to a reader
// is written as escapes; tab and printable characters stay as they are.
TEST(FlogLine, ControlCharactersFromOutsideAreEscaped)
{
    // The NUL row gives its length of 7, since a plain literal would end after "nul". The C1
    // controls are matched as two-byte UTF-8: \xc2\x80 is escaped, while \xc2\xa0, just past their
    // range, is kept. For \xe2\x80 the third byte decides: \xa8 and \xa9 are escaped, \xa6 is not.
    // Sequences cut short at the end of the text pass through unchanged.
    const struct {
        std::string given;
        std::string written;
    } rows[] = {
        { "a\x1b[2Jb", "a\\x1b[2Jb" },
        { std::string("nul\0end", 7), "nul\\x00end" },
        { "bell\x07 bs\x08 vt\x0b ff\x0c us\x1f", "bell\\x07 bs\\x08 vt\\x0b ff\\x0c us\\x1f" },
        { "del\x7f", "del\\x7f" },
        { "tab\tstays", "tab\tstays" },
        { "c1 \xc2\x85 next \xc2\x9b csi \xc2\x80", "c1 \\u0085 next \\u009b csi \\u0080" },
        { "sep \xe2\x80\xa8 par \xe2\x80\xa9", "sep \\u2028 par \\u2029" },
        { "kept \xc2\xa0 \xc3\xbc \xe2\x80\xa6 \xe2\x82\xac", "kept \xc2\xa0 \xc3\xbc \xe2\x80\xa6 \xe2\x82\xac" },
        { "cut \xc2", "cut \xc2" },
        { "cut \xe2\x80", "cut \xe2\x80" },
    };
    for (const auto& row : rows) {
        auto rec = flog::record::info(sink, "a.cpp", 1, "f");
        // The same text goes in as message and as field value, because both must be escaped alike.
        rec << row.given << flog::makeField("value", row.given);
        const std::string line = flog::formatLine(rec, false);
        EXPECT_TRUE(line.starts_with("INFO[" + timeText(rec) + "] " + row.written + " ")) << row.written;
        EXPECT_TRUE(line.ends_with(" value=" + row.written + "\n")) << row.written;
    }

    // The column counts the escaped text: 53 bytes with one escape byte take 56.
    auto longer = flog::record::info(sink, "a.cpp", 1, "f");
    // The escape byte is written as the four characters \x1b, so the message ends at 30 + 56 = 86
    // and a single space puts the fields at 87.
    longer << std::string(52, 'x') << "\x1b";
    EXPECT_EQ(flog::formatLine(longer, false).find("func="), 87u);
}

TEST(FlogLine, WriteLineAddsNothingToTheFormattedLine)
{
    auto rec = flog::record::error(sink, "a.cpp", 1, "f");
    rec << "same";
    std::ostringstream os;
    flog::writeLine(os, rec, true);
    EXPECT_EQ(os.str(), flog::formatLine(rec, true));
}

// Captures what the terminal output writes to the standard streams.
class StreamCapture {
public:
    // rdbuf() installs the new buffer and returns the old one, which is kept for the destructor.
    // Other code that prints to these streams is captured as well while the object lives.
    StreamCapture()
        : m_out(std::cout.rdbuf(m_outText.rdbuf()))
        , m_err(std::cerr.rdbuf(m_errText.rdbuf()))
    {
    }
    // The standard streams must get their own buffers back before the members are destroyed, or
    // they would go on writing into freed memory.
    ~StreamCapture()
    {
        std::cout.rdbuf(m_out);
        std::cerr.rdbuf(m_err);
    }
    std::string out() const { return m_outText.str(); }
    std::string err() const { return m_errText.str(); }

private:
    // The two text streams must stay declared before the pointers: members are initialised in this
    // order, and the pointers' initialisers already use the streams' buffers.
    std::ostringstream m_outText;
    std::ostringstream m_errText;
    std::streambuf* m_out;
    std::streambuf* m_err;
};

TEST(FlogTerminal, ErrorsAndAboveGoToStandardError)
{
    const struct {
        flog::level lvl;
        bool toError;
    } rows[] = { { flog::DEBU, false }, { flog::INFO, false }, { flog::WARN, false }, { flog::ERRO, true },
        { flog::CRIT, true }, { 5, true } };
    for (const auto& row : rows) {
        flog::stdout_hook hook;
        // Lowers the output's own level so that the DEBU row isn't filtered out.
        hook.setLevel(flog::DEBU);
        // A new capture for each row, so that what one level writes can't count for the next.
        StreamCapture capture;
        flog::record::at(hook, row.lvl, "a.cpp", 1, "f") << "to terminal";
        const std::string written = row.toError ? capture.err() : capture.out();
        const std::string other = row.toError ? capture.out() : capture.err();
        EXPECT_TRUE(other.empty()) << row.lvl;
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << row.lvl;
        EXPECT_NE(written.find("to terminal"), std::string::npos) << row.lvl;
    }
}

TEST(FlogTerminal, AppliesItsOwnLevelAndColour)
{
    flog::stdout_hook hook;
    hook.setLevel(flog::WARN);
    hook.setColor(true);
    StreamCapture capture;
    flog::record::info(hook, "a.cpp", 1, "f") << "below";
    flog::record::warning(hook, "a.cpp", 1, "f") << "coloured";
    EXPECT_EQ(capture.out().find("below"), std::string::npos);
    // starts_with also shows that nothing, not even an empty line, was written for the filtered
    // record.
    EXPECT_TRUE(capture.out().starts_with("\x1b[38;5;214mWARN")) << capture.out();
}

// Opened in binary mode so that sizes and line ends are those on disk. A file that can't be opened
// gives an empty string, not an error.
std::string readFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FlogFile, AppendsUncolouredFlushedLines)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("launch.log");
    {
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("earlier launch\n");
    }
    flog::logger log;
    // Colour is switched on for the logger to show that the file output ignores it.
    log.setColor(true);
    log.addHook(std::make_unique<flog::file_hook>(path.toStdString()));
    flog::record::info(log, "a.cpp", 1, "f") << "first" << flog::makeField("k", "v");
    flog::record::debug(log, "a.cpp", 2, "f") << "filtered";
    flog::record::critical(log, "a.cpp", 3, "f") << "second";

    // Written through before the output is closed.
    const std::string text = readFile(path);
    EXPECT_TRUE(text.starts_with("earlier launch\nINFO[")) << text;
    // One line from the earlier launch and two new ones; the debug record is below the logger's
    // default level.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    EXPECT_EQ(text.find("filtered"), std::string::npos);
    EXPECT_TRUE(text.ends_with(" location=a.cpp:3\n")) << text;
}

TEST(FlogFile, StopsAtItsSizeBoundWithARecordSayingSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("launch.log");
    {
        QFile existing(path);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        // These 101 bytes count towards the bound of 2000. A record with a one-digit i takes 96
        // bytes, 85 up to the fields and 11 for them, so i=5 ends at 677, well within it. All 100
        // records would need 9791.
        existing.write(QByteArray(100, 'e') + '\n');
    }
    flog::logger log;
    log.addHook(std::make_unique<flog::file_hook>(path.toStdString(), 2000));
    for (int i = 0; i < 100; ++i)
        flog::record::info(log, "a.cpp", i, "f") << "record" << flog::makeField("i", i);

    const std::string text = readFile(path);
    // The file may pass its bound by up to 300 bytes, which leaves room for the closing notice.
    EXPECT_LE(text.size(), 2000u + 300u);
    EXPECT_TRUE(text.starts_with(std::string(100, 'e') + "\nINFO[")) << text;
    EXPECT_NE(text.find("i=5\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("i=99\n"), std::string::npos);
    // The first and the last occurrence are at the same place, so the notice is written once and
    // not for each dropped record.
    EXPECT_EQ(text.find("log file is full"), text.rfind("log file is full"));
    // The search starts one byte before the final line feed and so finds the end of the line
    // before; the text after that is the last line.
    const auto lastLine = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_TRUE(lastLine.starts_with("WARN[")) << lastLine;
    EXPECT_NE(lastLine.find("log file is full, later records go to the terminal and the system log only"), std::string::npos);
    EXPECT_NE(lastLine.find("maxBytes=2000"), std::string::npos);

    // A file already at its bound takes nothing more.
    flog::logger again;
    // The file is already larger than this bound of 100, so the new output writes neither the
    // record nor a second notice.
    again.addHook(std::make_unique<flog::file_hook>(path.toStdString(), 100));
    flog::record::info(again, "a.cpp", 1, "f") << "later launch";
    EXPECT_EQ(readFile(path), text);
}

TEST(FlogFile, FailingOpenThrows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("missing/launch.log").toStdString();
    try {
        flog::file_hook hook(path);
        FAIL() << "opened " << path;
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "failed to open log file");
        ASSERT_EQ(e.fields().size(), 3u);
        EXPECT_EQ(e.fields()[0], (flog::field { "func", "file_hook" }));
        EXPECT_EQ(e.fields()[1].key, "obj");
        // The value is an address that differs between runs, so only its prefix can be checked.
        EXPECT_TRUE(e.fields()[1].value.starts_with("0x"));
        EXPECT_EQ(e.fields()[2], (flog::field { "filename", path }));
    }
    // The failed open must not leave the missing directory behind.
    EXPECT_FALSE(QDir(dir.filePath("missing")).exists());
}

} // namespace
