/*
 * Turns plain message text into rich text and holds the state of one message. The text is split at
 * whitespace, and each word or whitespace run is either linked or escaped, so no part of it
 * reaches the result as markup. The rich text is computed in the constructor and again on each
 * text change, which keeps it in step with the plain text. The setters signal real changes only.
 */
#include "room/chat_msg.h"

#include "flog.h"
#include "utils.h"

#include <QRegularExpression>

namespace {

// One pass over the input, so the ampersands of inserted entities are not escaped again: "a<b&c"
// becomes "a&lt;b&amp;c". Quotes are escaped because the result is also used inside an href
// attribute.
void appendEscaped(QString& out, QStringView text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\n':
            out += QLatin1String("<br/>");
            break;
        default:
            out += c;
        }
    }
}

// Where a word that looks like an address may point: web addresses and
// e-mail addresses only. A word with any other scheme (file:, a launch link
// of this or another program, javascript: ...) is shown, never linked.
QString linkTarget(const QString& word)
{
    if (word.size() > ChatMsg::maxLinkLength)
        return {};
    if (utils::isUrl(word)) {
        if (word.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
            || word.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            return word;
        // Without a scheme the link would be taken as relative, so one is added to the target; the
        // shown word stays as typed.
        if (word.startsWith(QLatin1String("www.")))
            return QLatin1String("http://") + word;
        // A web address with another scheme ends here and is not tried as an e-mail address.
        return {};
    }
    if (utils::isEmailAddress(word))
        return QLatin1String("mailto:") + word;
    return {};
}

void appendPiece(QString& out, QStringView piece)
{
    // Empty pieces are normal: text that begins or ends with whitespace yields one there.
    if (piece.isEmpty())
        return;
    const QString word = piece.toString();
    const QString target = linkTarget(word);
    if (target.isEmpty()) {
        appendEscaped(out, piece);
        return;
    }
    // Neither part can hold a line feed: both passed an anchored pattern
    // without whitespace.
    out += QLatin1String("<a href=\"");
    // The target may carry an added scheme, while the visible part is the word as written; both
    // are escaped.
    appendEscaped(out, target);
    out += QLatin1String("\">");
    appendEscaped(out, piece);
    out += QLatin1String("</a>");
}

} // namespace

ChatMsg::ChatMsg(
    const QString& displayName, const QString& initials, const ChatMsgInfo& info, const QDateTime& receivedAt)
    : m_displayName(displayName)
    , m_initials(initials)
    , m_info(info)
    , m_html(textToHtml(info.text))
    , m_receivedAt(receivedAt)
{
}

// Whitespace runs are passed on as pieces of their own, so spacing survives: "Hi", line feed,
// "<b>" gives "Hi<br/>&lt;b&gt;".
QString ChatMsg::textToHtml(const QString& text)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    QString result;
    result.reserve(text.size());
    const QStringView view(text);
    qsizetype start = 0;
    auto matches = whitespace.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // From the end of the previous whitespace run to the start of this one, which is one word.
        appendPiece(result, view.mid(start, match.capturedStart() - start));
        appendPiece(result, view.mid(match.capturedStart(), match.capturedLength()));
        start = match.capturedEnd();
    }
    // The rest after the last whitespace, or the whole text when there is none.
    appendPiece(result, view.mid(start));
    return result;
}

void ChatMsg::setRead(bool read)
{
    if (read == m_read)
        return;
    m_read = read;
    emit readChanged(m_read);
}

void ChatMsg::setReplied(bool replied)
{
    if (replied == m_replied)
        return;
    m_replied = replied;
    emit repliedChanged(m_replied);
}

void ChatMsg::setFirstInGroup(bool firstInGroup)
{
    // The grouping view sets the flags of neighbouring messages again on each insertion; this test
    // keeps unchanged ones from signalling.
    if (firstInGroup == m_firstInGroup)
        return;
    m_firstInGroup = firstInGroup;
    emit firstInGroupChanged();
}

void ChatMsg::setLastInGroup(bool lastInGroup)
{
    if (lastInGroup == m_lastInGroup)
        return;
    m_lastInGroup = lastInGroup;
    emit lastInGroupChanged();
}

void ChatMsg::updateText(const QString& text)
{
    if (text == m_info.text)
        return;
    // Both forms are replaced before either signal, so a slot run by textChanged already reads the
    // matching rich text.
    m_info.text = text;
    m_html = textToHtml(text);
    emit textChanged(m_info.text);
    emit htmlChanged(m_html);
}

// Writes the id and time only; the message text and the sender stay out of the output.
std::ostream& operator<<(std::ostream& os, const ChatMsg* msg)
{
    if (!msg)
        return os << "ChatMsg[nullptr]";
    os << "ChatMsg[id=";
    flog::formatValue(os, msg->id());
    os << ",time=";
    flog::formatValue(os, msg->timestamp().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return os << ']';
}

std::string toText(const ChatMsg* msg)
{
    auto os = flog::makeStream();
    os << msg;
    return std::move(os).str();
}
