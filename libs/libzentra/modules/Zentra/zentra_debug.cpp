/*
 * Builds terminal strings in C++ and leaves the inspection of QML items to three small scripts,
 * called with the engine that the constructor received. One colour table serves both the lookup in
 * colorString() and the script-side ansiColorTable, so a new row reaches both.
 */
#include "zentra_debug.h"

#include <QJSEngine>

#include <algorithm>
#include <cmath>

namespace {

struct AnsiColour {
    const char* name;
    const char* foreground;
    const char* background;
};

constexpr AnsiColour kAnsiColours[] = {
    { "black", "30", "40" },
    { "red", "31", "41" },
    { "green", "32", "42" },
    { "blue", "34", "44" },
    { "magenta", "35", "45" },
    { "yellow", "33", "43" },
    { "cyan", "36", "46" },
    { "white", "37", "47" },
    { "default", "39", "49" },
};

// The comparison is exact: "Red" or "#ff0000" matches no row and gets the last one, so "default"
// must stay at the end of the table.
const AnsiColour& ansiColour(const QString& name)
{
    for (const AnsiColour& colour : kAnsiColours) {
        if (name == QLatin1String(colour.name))
            return colour;
    }
    return kAnsiColours[std::size(kAnsiColours) - 1];
}

} // namespace

// The property listing treats an echoMode other than 0 as masked and then prints "(hidden)" for
// four text properties; an item without echoMode is printed in full.
ZentraDebug::ZentraDebug(QJSEngine* engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_getFamilyTree(R"js((function (child) {
        const tree = [];
        for (let object = child ? child.parent : null; object; object = object.parent)
            tree.push(String(object));
        return tree;
    }))js")
    , m_listItemProperties(R"js((function (item) {
        if (!item)
            return;
        const masked = item.echoMode !== undefined && item.echoMode !== 0;
        const secret = ["text", "selectedText", "displayText", "preeditText"];
        for (const name in item) {
            const value = masked && secret.indexOf(name) !== -1 ? "(hidden)" : item[name];
            console.info(name + ": " + value);
        }
    }))js")
    , m_logItemWarning(R"js((function (message, item) {
        console.warn(message, "Item:", item, "BaseUrl:", item ? item.baseUrl : undefined);
    }))js")
{
    // Without an engine the table stays undefined. Otherwise each name maps to a pair, foreground
    // first: "red" gives ["31", "41"].
    if (m_engine) {
        m_ansiColorTable = m_engine->newObject();
        for (const AnsiColour& colour : kAnsiColours) {
            QJSValue codes = m_engine->newArray(2);
            codes.setProperty(0, QString::fromLatin1(colour.foreground));
            codes.setProperty(1, QString::fromLatin1(colour.background));
            m_ansiColorTable.setProperty(QString::fromLatin1(colour.name), codes);
        }
    }
}

QString ZentraDebug::colorString(const QJSValue& msg, const QJSValue& fgColor, const QJSValue& bgColor) const
{
    // Left out (undefined), the colours are white on black.
    const QString foreground = fgColor.isUndefined() ? QStringLiteral("white") : fgColor.toString();
    const QString background = bgColor.isUndefined() ? QStringLiteral("black") : bgColor.toString();
    // With both colours left out, "hi" becomes ESC[40;37mhiESC[m; the closing ESC[m resets the
    // terminal's colours.
    return QStringLiteral("\x1b[") + QLatin1String(ansiColour(background).background) + u';'
        + QLatin1String(ansiColour(foreground).foreground) + u'm' + msg.toString() + QLatin1String("\x1b[m");
}

QJSValue ZentraDebug::getFamilyTree(const QJSValue& child) { return m_getFamilyTree.call(m_engine, { child }); }

QString ZentraDebug::getProgressIndicatorString(double progress, double length) const
{
    // The comparison is false for a NaN, which therefore ends as 0.
    const double clamped = progress > 0 ? std::min(progress, 1.0) : 0;
    // An infinite, NaN or negative length gives no places, so the result is "[]".
    const double places = std::isfinite(length) ? std::max(0.0, std::floor(length)) : 0;
    // Rounds down, so the bar is full only at 1: 0.57 of 10 places gives 5 bars and 5 dots.
    const int done = int(std::floor(clamped * places));
    return u'[' + QString(done, u'|') + QString(int(places) - done, QChar(0x00B7)) + u']';
}

void ZentraDebug::listItemProperties(const QJSValue& item) { m_listItemProperties.call(m_engine, { item }); }

void ZentraDebug::logItemWarning(const QJSValue& message, const QJSValue& item)
{
    m_logItemWarning.call(m_engine, { message, item });
}
