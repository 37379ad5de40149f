/*
 * Masks outgoing report data by walking nested maps and lists down to their strings.
 * maskedReportValue() and maskedReportValues() call each other for the nesting, and
 * maskedReportText() handles each string reached.
 */
#include "shell/masked_report.h"

#include "shell/sensitive_url_query_keys.h"
#include "utils.h"

#include <QRegularExpression>
#include <QVariantList>

QString maskedReportText(const QString& text)
{
    // A scheme, "://" and everything up to white space or a quote.
    static const QRegularExpression address(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.-]*://[^\s"'<>]+)"));
    QString out;
    qsizetype last = 0;
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += maskedUrlForLog(match.captured());
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return utils::scrubUserName(out);
}

QVariant maskedReportValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return maskedReportText(value.toString());
    case QMetaType::QVariantMap:
        return maskedReportValues(value.toMap());
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant& item : list)
            item = maskedReportValue(item);
        return list;
    }
    default:
        return value;
    }
}

// Builds a new map; the caller's stays untouched.
QVariantMap maskedReportValues(const QVariantMap& values)
{
    QVariantMap out;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        out.insert(it.key(), maskedReportValue(it.value()));
    return out;
}
