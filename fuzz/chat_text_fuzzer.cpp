// Fuzz target of the rich text made from a chat message another participant
// sent. The only markup in it is ours: links as <a href="...">...</a> and
// line feeds as <br/>; everything else is escaped text. Read back, the rich
// text gives the message unchanged, and every link points to a web or an
// e-mail address.
#include "protocol_fuzz_support.h"
#include "room/chat_msg.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& text, const QString& html)
{
    std::fprintf(
        stderr, "chat text check failed: %s\n text: %s\n html: %s\n", what, qPrintable(text), qPrintable(html));
    std::abort();
}

// |escaped| without its entities; false when it holds markup or a stray
// character that should have been escaped.
bool unescape(QStringView escaped, QString& out)
{
    static const struct {
        QLatin1String entity;
        QChar c;
    } entities[] = {
        { QLatin1String("&lt;"), u'<' },
        { QLatin1String("&gt;"), u'>' },
        { QLatin1String("&amp;"), u'&' },
        { QLatin1String("&quot;"), u'"' },
    };
    for (qsizetype i = 0; i < escaped.size();) {
        const QChar c = escaped[i];
        if (c == u'<' || c == u'>' || c == u'"')
            return false;
        if (c != u'&') {
            out += c;
            ++i;
            continue;
        }
        bool known = false;
        for (const auto& e : entities) {
            if (escaped.mid(i).startsWith(e.entity)) {
                out += e.c;
                i += e.entity.size();
                known = true;
                break;
            }
        }
        if (!known)
            return false;
    }
    return true;
}

bool isAllowedTarget(const QString& target)
{
    return target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || target.startsWith(QLatin1String("mailto:"));
}

// Reads |html| back into the text it shows, checking every link on the way.
void readBack(const QString& text, const QString& html)
{
    static const QLatin1String open("<a href=\"");
    static const QLatin1String openEnd("\">");
    static const QLatin1String close("</a>");
    static const QLatin1String lineBreak("<br/>");

    QString shown;
    const QStringView view(html);
    qsizetype at = 0;
    while (at < view.size()) {
        const qsizetype tag = view.indexOf(u'<', at);
        const qsizetype end = tag < 0 ? view.size() : tag;
        if (!unescape(view.mid(at, end - at), shown))
            fail("unescaped markup character", text, html);
        if (tag < 0)
            break;
        const QStringView rest = view.mid(tag);
        if (rest.startsWith(lineBreak)) {
            shown += u'\n';
            at = tag + lineBreak.size();
            continue;
        }
        if (!rest.startsWith(open))
            fail("markup that is not ours", text, html);
        // The escaped text from |start| up to |end|, read back; |at| moves past |end|.
        const auto partUpTo = [&](qsizetype start, QLatin1String end, const char* unfinished, const char* marked) {
            const qsizetype stop = view.indexOf(end, start);
            if (stop < 0)
                fail(unfinished, text, html);
            QString part;
            if (!unescape(view.mid(start, stop - start), part))
                fail(marked, text, html);
            at = stop + end.size();
            return part;
        };
        const QString target = partUpTo(tag + open.size(), openEnd, "unterminated link", "markup inside a link target");
        if (!isAllowedTarget(target))
            fail("link to a forbidden place", text, html);
        const QString label = partUpTo(at, close, "unclosed link", "markup inside a link label");
        if (label.isEmpty())
            fail("empty link label", text, html);
        shown += label;
    }
    if (shown != text)
        fail("rich text shows another text", text, html);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    readBack(text, ChatMsg::textToHtml(text));
    return 0;
}
