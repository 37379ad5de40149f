// Log lines carrying outside text: whatever bytes a message or a field value
// holds (raw bytes, UTF-8, UTF-16, URLs, lists), the written line holds,
// before its newline, no character that could start a line of its own or
// steer a terminal: no C0 control but the tab, no DEL, no C1 control, no line
// or paragraph separator.
#include "flog.h"
#include "fuzz_support.h"

#include <QUrl>
#include <QVariant>
#include <string>

namespace {

// Checks each record as it is written, plain and coloured.
class CheckingHook : public flog::output_hook {
public:
    void write(const flog::record& rec) override
    {
        checkPlain(flog::formatLine(rec, false));
        flog::formatLine(rec, true);
    }

private:
    // The line ends in its one newline.
    static void checkPlain(std::string line)
    {
        fuzz::check(!line.empty() && line.back() == '\n', "a log line without its newline", QString::fromStdString(line));
        line.pop_back();
        const auto at = [&line](size_t i) { return i < line.size() ? static_cast<unsigned char>(line[i]) : 0u; };
        for (size_t i = 0; i < line.size(); ++i) {
            const unsigned c = at(i);
            fuzz::check((c >= 0x20 || c == '\t') && c != 0x7f, "a control character in a log line",
                QStringLiteral("byte %1 at %2 of: ").arg(c, 2, 16, QLatin1Char('0')).arg(i)
                    + QString::fromStdString(line));
            fuzz::check(!(c == 0xc2 && at(i + 1) >= 0x80 && at(i + 1) <= 0x9f), "a C1 control in a log line",
                QString::fromStdString(line));
            fuzz::check(!(c == 0xe2 && at(i + 1) == 0x80 && (at(i + 2) == 0xa8 || at(i + 2) == 0xa9)),
                "a line separator in a log line", QString::fromStdString(line));
        }
    }
};

} // namespace

FUZZ_INITIALIZE_QT()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CheckingHook hook;
    hook.setLevel(flog::DEBU);
    fuzz::Input input(data, size);
    const QByteArray message = input.bytes();
    const QByteArray raw = input.bytes();
    const QByteArray wide = input.bytes();
    const QString utf16(reinterpret_cast<const QChar*>(wide.constData()), wide.size() / 2);
    const QString text = input.text();
    const QStringList list = input.texts();

    flog::record::at(hook, flog::level(input.byte() % 5), __FILE__, __LINE__, __func__)
        << message.toStdString() << flog::makeField("raw", raw.toStdString()) << flog::makeField("bytes", raw)
        << flog::makeField("utf16", utf16) << flog::makeField("text", text)
        << flog::makeField("url", QUrl(text, QUrl::TolerantMode)) << flog::makeField("list", list)
        << flog::makeField("variant", QVariant(text)) << flog::makeField("chars", raw.constData());
    return 0;
}
