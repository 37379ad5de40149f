/*
 * Prepares text from outside for drawing, copying and file names, formats durations and sizes, and
 * gives QML a few focus, position and object helpers. The drawing functions share one filter over
 * UTF-16 units; the markup variant runs it first and then looks for character references that
 * spell the same characters. File names are decomposed piece by piece before an ASCII filter picks
 * what stays. Most arguments arrive as script values, so the functions themselves settle what
 * undefined, null or a non-number means. Text and formatting calls keep nothing between them, so
 * they need no order.
 */
#include "zentra_library_utils.h"

#include "dialog_check.h"
#include "focus_tool.h"

#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickItem>
#include <cmath>

namespace {

// Shares its category name with QML's own console output, so logging rules for "qml" cover these
// warnings too.
Q_LOGGING_CATEGORY(lcQml, "qml")

bool continuesCharacter(char16_t c)
{
    // Blocks of combining marks, then the low surrogates. A piece that began with one of these
    // would part a mark from its base letter or split a surrogate pair.
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
        || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xDC00 && c <= 0xDFFF);
}

bool isWhiteSpace(char16_t c)
{
    // The set that JavaScript's \s matches, which includes U+FEFF.
    return (c >= 9 && c <= 13) || c == 32 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028
        || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Bidirectional embeddings, overrides, isolates and marks.
bool isBidiFormat(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

// C0 controls, DEL and C1 controls.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The name's rules, with line breaks and tabs kept when |multiLine|.
QString shownCharacters(const QString& text, bool multiLine)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Works on single UTF-16 units: no tested range contains surrogates, so characters beyond
        // U+FFFF pass through whole.
        const char16_t c = text.at(i).unicode();
        const bool lineBreak = c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
        // A carriage return before a line feed adds nothing, because the line feed follows in the
        // next round; a lone one becomes a line feed. So "a\r\nb" and "a\rb" both give "a\nb". In
        // single-line text each of the two becomes a blank instead.
        if (multiLine && c == u'\r')
            shown.append(i + 1 < text.size() && text.at(i + 1) == u'\n' ? QString() : QStringLiteral("\n"));
        else if (multiLine && (lineBreak || c == u'\t'))
            shown.append(QChar(c));
        else if (isControl(c) || lineBreak)
            shown.append(u' ');
        else if (!isBidiFormat(c))
            shown.append(QChar(c));
    }
    return shown;
}

// The code point a character reference names ("#8238", "#x202e", "lrm"), or
// -1 for one of no interest here.
qint64 referencedCodePoint(QStringView name)
{
    if (name.compare(u"lrm", Qt::CaseSensitive) == 0)
        return 0x200E;
    if (name.compare(u"rlm", Qt::CaseSensitive) == 0)
        return 0x200F;
    if (name.size() < 2 || name.front() != u'#')
        return -1;
    const bool hex = name.at(1) == u'x' || name.at(1) == u'X';
    const QStringView digits = name.mid(hex ? 2 : 1);
    // Eight digits, even hexadecimal ones, stay within 32 bits, so the caller's cast to char32_t
    // loses nothing.
    if (digits.isEmpty() || digits.size() > 8)
        return -1;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, hex ? 16 : 10);
    return ok ? value : -1;
}

// A number as JavaScript writes it.
QString numberText(double value) { return QJSValue(value).toString(); }

QString twoDigits(double value)
{
    // Pads only: 7 gives "07", while 125 stays "125".
    const QString text = numberText(value);
    return text.size() < 2 ? QString(2 - text.size(), u'0') + text : text;
}

// Math.round: the nearest integer, halves going up.
double jsRound(double value) { return std::floor(value + 0.5); }

} // namespace

// The engine is kept as a plain pointer and not owned. In the first script, hasOwnProperty is
// borrowed from a fresh object, so it also works on a source that has no prototype or has a
// property of that name. The second script counts inherited enumerable properties too.
ZentraLibraryUtils::ZentraLibraryUtils(QQmlEngine* engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_extend(R"js((function (target, source) {
        if (source === null || source === undefined)
            return target;
        const hasOwn = ({}).hasOwnProperty;
        for (const name in source) {
            if (hasOwn.call(source, name))
                target[name] = source[name];
        }
        return target;
    }))js")
    , m_isObjectEmpty(R"js((function (object) {
        if (object === null || object === undefined)
            return true;
        for (const name in object)
            return false;
        return true;
    }))js")
{
}

QString ZentraLibraryUtils::escapeHtml(const QJSValue& text) const
{
    QString escaped = text.toString();
    // The ampersand has to go first; later it would also hit the entities just written and turn
    // "&lt;" into "&amp;lt;".
    escaped.replace(u'&', QLatin1String("&amp;"))
        .replace(u'<', QLatin1String("&lt;"))
        .replace(u'>', QLatin1String("&gt;"))
        .replace(u'"', QLatin1String("&quot;"))
        .replace(u'\'', QLatin1String("&#39;"));
    return escaped;
}

QString ZentraLibraryUtils::shownName(const QJSValue& name) const
{
    if (name.isUndefined() || name.isNull())
        return QString();
    return shownCharacters(name.toString(), false);
}

QString ZentraLibraryUtils::shownFileName(const QJSValue& name) const
{
    const QString text = shownName(name);
    // An empty name stays empty, without marks, so that callers can still test for it.
    if (text.isEmpty())
        return text;
    static const QString mark = QStringLiteral("\u200E");
    // Only the last dot counts: "a.tar.gz" is split into "a.tar" and ".gz". The name's own marks
    // are already gone, so only those added here remain.
    const qsizetype dot = text.lastIndexOf(u'.');
    if (dot < 0)
        return mark + text + mark;
    return mark + text.left(dot) + mark + text.mid(dot) + mark;
}

QString ZentraLibraryUtils::shownText(const QJSValue& text) const
{
    if (text.isUndefined() || text.isNull())
        return QString();
    return shownCharacters(text.toString(), true);
}

QString ZentraLibraryUtils::shownMarkup(const QJSValue& html) const
{
    if (html.isUndefined() || html.isNull())
        return QString();
    const QString text = shownCharacters(html.toString(), true);
    QString shown;
    shown.reserve(text.size());
    qsizetype from = 0;
    // The search resumes right after each ampersand, not after the semicolon, so a bare "&" does
    // not hide a reference behind it: in "a & b&#8238;" the second one is still found.
    for (qsizetype at = text.indexOf(u'&'); at >= 0; at = text.indexOf(u'&', at + 1)) {
        const qsizetype end = text.indexOf(u';', at + 1);
        if (end < 0)
            break;
        const QStringView name = QStringView(text).mid(at + 1, end - at - 1);
        const qint64 code = name.size() <= 10 ? referencedCodePoint(name) : -1;
        if (code < 0)
            continue;
        const char32_t c = char32_t(code);
        const bool kept = code == u'\n' || code == u'\t' || code == u'\r' || code == 0x2028 || code == 0x2029;
        // Follows the filter for plain characters: "a&#8238;b" becomes "ab" and "a&#7;b" becomes
        // "a b", while "&#10;" stays as written.
        if (!kept && (isBidiFormat(c) || (code <= 0x9F && isControl(c)))) {
            // Text is copied only when a reference is cut out; |from| marks the start of what is
            // not copied yet, and the rest follows after the loop.
            shown.append(QStringView(text).mid(from, at - from));
            if (!isBidiFormat(c))
                shown.append(u' ');
            from = end + 1;
        }
    }
    shown.append(QStringView(text).mid(from));
    return shown;
}

QString ZentraLibraryUtils::copiedText(const QJSValue& text) const
{
    if (text.isUndefined() || text.isNull())
        return QString();
    QString copied = text.toString();
    // Unlike the drawing functions, this keeps bidirectional characters and line separators and
    // puts no blank where a control character was.
    copied.removeIf([](QChar character) {
        const char16_t c = character.unicode();
        return isControl(c) && c != u'\n' && c != u'\r' && c != u'\t';
    });
    return copied;
}

QJSValue ZentraLibraryUtils::extend(const QJSValue& target, const QJSValue& source)
{
    return m_extend.call(m_engine, { target, source });
}

bool ZentraLibraryUtils::forceActiveFocusWithLastReason(QQuickItem* item)
{
    return forceActiveFocusWithLastReasonWithDialogCheck(item, false);
}

bool ZentraLibraryUtils::forceActiveFocusWithLastReasonWithDialogCheck(QQuickItem* item, bool disableBehindDialogCheck)
{
    bool isBehindDialog = false;
    // Without an item there is nothing to check, and the null goes on to the focus tool.
    if (!disableBehindDialogCheck && item) {
        if (auto* check = qobject_cast<DialogCheck*>(qmlAttachedPropertiesObject<DialogCheck>(item, true)))
            isBehindDialog = check->isBehindDialog();
    }
    // Looked up on each call; without an engine or the singleton the result is false.
    auto* focusTool
        = m_engine ? m_engine->singletonInstance<FocusTool*>(qmlTypeId("Zentra", 254, 0, "FocusTool")) : nullptr;
    return focusTool && focusTool->forceActiveFocusWithLastReason(item, isBehindDialog);
}

QString ZentraLibraryUtils::formatDuration(const QJSValue& durationMs, const QJSValue& useHoursFormat) const
{
    const double value = durationMs.isNumber() ? durationMs.toNumber() : 0;
    const double duration = std::isfinite(value) && value > 0 ? value : 0;
    // 3725000 ms gives 1 hour, 2 minutes and 5 seconds: "1:02:05" with hours. Minutes are those
    // within the hour, so the short form reads "02:05".
    const double hours = std::floor(duration / 3600000);
    const double minutes = std::floor(std::fmod(duration, 3600000) / 60000);
    const double seconds = std::floor(std::fmod(duration, 60000) / 1000);
    if (useHoursFormat.toBool())
        return numberText(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(seconds);
    return twoDigits(minutes) + u':' + twoDigits(seconds);
}

QString ZentraLibraryUtils::formatFileSize(const QJSValue& bytes) const
{
    const double value = bytes.isNumber() ? bytes.toNumber() : 0;
    const double size = std::isfinite(value) ? std::trunc(value) : 0;
    // Zero, negative sizes and values that are no number end here as well.
    if (size < 1024)
        return QStringLiteral("< 1 KB");
    // The unit is chosen before rounding: 1536 reads "2 KB", 1048575 reads "1024 KB" and 1048576
    // reads "1 MB".
    if (size < 1048576)
        return numberText(jsRound(size / 1024)) + QLatin1String(" KB");
    if (size < 1073741824)
        return numberText(jsRound(size / 1048576)) + QLatin1String(" MB");
    return numberText(jsRound(size / 1073741824)) + QLatin1String(" GB");
}

QPointF ZentraLibraryUtils::getAbsolutePosition(QQuickItem* item) const
{
    if (!item) {
        qCWarning(lcQml) << "given item is null!";
        return QPointF(-1, -1);
    }
    // Scene coordinates, not screen coordinates.
    return item->mapToScene(QPointF(0, 0));
}

bool ZentraLibraryUtils::isObjectEmpty(const QJSValue& object)
{
    return m_isObjectEmpty.call(m_engine, { object }).toBool();
}

QString ZentraLibraryUtils::normalizeInPieces(const QString& text)
{
    QString normalized;
    normalized.reserve(text.size());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = std::min<qsizetype>(start + 1024, text.size());
        // ASCII characters neither decompose nor combine with what precedes them, so cutting
        // before one leaves the result unchanged. 5000 ideographs without ASCII are cut into 4096
        // and 904.
        while (end < text.size() && text.at(end).unicode() >= 0x80
            && (end - start < 4096 || continuesCharacter(text.at(end).unicode())))
            ++end;
        normalized += text.mid(start, end - start).normalized(QString::NormalizationForm_KD);
        start = end;
    }
    return normalized;
}

QString ZentraLibraryUtils::sanitizeForFilename(const QJSValue& text) const
{
    // Script truthiness: undefined, null, the empty string, 0 and false all give an empty name.
    if (!text.toBool())
        return QString();
    const QString normalized = normalizeInPieces(text.toString());
    QString kept;
    kept.reserve(normalized.size());
    bool lastWasUnderscore = false;
    // Characters that match no branch are dropped and leave the underscore flag alone, so "Été /
    // Plan" becomes "ete_plan" with a single underscore. Text without any usable character gives
    // an empty result.
    for (const QChar character : normalized) {
        const char16_t c = character.unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-') {
            kept.append(character);
            lastWasUnderscore = false;
        } else if (c >= u'A' && c <= u'Z') {
            kept.append(QChar(c + 32));
            lastWasUnderscore = false;
        } else if (c == u'_' || isWhiteSpace(c)) {
            if (!lastWasUnderscore)
                kept.append(u'_');
            lastWasUnderscore = true;
        }
    }
    // Runs are already collapsed, so one removal at each end is enough. A lone "_" is emptied
    // here, and the check below then finds nothing.
    if (kept.endsWith(u'_'))
        kept.chop(1);
    if (kept.startsWith(u'_'))
        kept.remove(0, 1);
    return kept;
}
