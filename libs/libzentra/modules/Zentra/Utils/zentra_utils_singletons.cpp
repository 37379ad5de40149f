/*
 * Keeps a JavaScript array of open dialog items for each window, and searches an item's parent
 * chain for a property. Registration goes through a script function that fills the map, while the
 * queries and unregister reach the same map from C++ through listOf. Both ways of changing a list
 * end in dialogMapChanged, because editing an array inside the map notifies nobody by itself.
 */
#include "zentra_utils_singletons.h"

#include "zentra_binding_capture.h"

#include <QLoggingCategory>
#include <QQmlEngine>

namespace {

Q_LOGGING_CATEGORY(lcQml, "qml")

} // namespace

DialogReferenceCounter::DialogReferenceCounter(QQmlEngine* engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_dialogMap(engine ? engine->newObject() : QJSValue())
{
}

void DialogReferenceCounter::setDialogMap(const QJSValue& dialogMap)
{
    m_dialogMap = dialogMap;
    emit dialogMapChanged();
}

QJSValue DialogReferenceCounter::listOf(const QJSValue& window)
{
    // Comes before the early return, so that a binding whose window is still null also runs again
    // when the map changes.
    zentra::captureProperty(m_engine, this, "dialogMap");
    if (!window.toBool() || !m_dialogMap.isObject())
        return QJSValue();
    const QString key = window.toString();
    return m_dialogMap.hasOwnProperty(key) ? m_dialogMap.property(key) : QJSValue();
}

bool DialogReferenceCounter::hasOpenDialogs(const QJSValue& window) { return openDialogCount(window) > 0; }

bool DialogReferenceCounter::isTopmost(const QJSValue& window, const QJSValue& item)
{
    const QJSValue list = listOf(window);
    if (!list.toBool())
        return false;
    const int length = list.property(QStringLiteral("length")).toInt();
    // With three entries this compares index 2. An empty list is rejected first, before length - 1
    // could wrap around as an unsigned index.
    return length > 0 && list.property(quint32(length - 1)).strictlyEquals(item);
}

int DialogReferenceCounter::openDialogCount(const QJSValue& window)
{
    const QJSValue list = listOf(window);
    return list.toBool() ? list.property(QStringLiteral("length")).toInt() : 0;
}

QJSValue DialogReferenceCounter::registerFunction()
{
    if (m_register.isCallable() || !m_engine)
        return m_register;
    // Made on first use, bound to this counter.
    const QJSValue make = m_engine->evaluate(QStringLiteral(R"js((function (counter) {
        return function (window, item) {
            console.info("---- register dialog", window, item);
            if (!window || !item) {
                console.warn("cannot register a dialog without window and item:", window, item);
                return;
            }
            const map = counter.dialogMap;
            const key = String(window);
            if (!map.hasOwnProperty(key))
                map[key] = [];
            const list = map[key];
            if (list.indexOf(item) !== -1) {
                console.warn("item", item, "-> window", window, "tried to register twice! Returning!");
                return;
            }
            list.push(item);
            counter.dialogMapChanged();
        };
    }))js"));
    // The outer function runs once and returns the inner one, whose closure holds the counter;
    // callers therefore pass only window and item.
    m_register = make.call({ m_engine->toScriptValue(this) });
    return m_register;
}

void DialogReferenceCounter::unregister(const QJSValue& window, const QJSValue& item)
{
    const QJSValue list = listOf(window);
    if (!list.toBool()) {
        qCCritical(lcQml).noquote() << "trying to unregister and non-registed window!";
        return;
    }
    // The count advances only for kept entries, so [a, b, c] without b becomes [a, c] with no gap
    // and the topmost order intact.
    QJSValue kept = m_engine->newArray();
    const quint32 length = list.property(QStringLiteral("length")).toUInt();
    quint32 count = 0;
    for (quint32 i = 0; i < length; ++i) {
        const QJSValue entry = list.property(i);
        if (!entry.strictlyEquals(item))
            kept.setProperty(count++, entry);
    }
    // After the last dialog the key stays with an empty array, which openDialogCount reads as 0.
    m_dialogMap.setProperty(window.toString(), kept);
    emit dialogMapChanged();
}

QJSValue TraversalTools::getParentWithProperty(const QJSValue& source, const QJSValue& propertyName) const
{
    if (!source.toBool() || !propertyName.toBool())
        return QJSValue(QJSValue::NullValue);
    const QString name = propertyName.toString();
    for (QJSValue item = source.property(QStringLiteral("parent")); item.toBool();
         item = item.property(QStringLiteral("parent"))) {
        // Only the presence of the property matters: an ancestor where it is false or null still
        // matches.
        if (item.hasOwnProperty(name))
            return item;
    }
    return QJSValue(QJSValue::NullValue);
}
