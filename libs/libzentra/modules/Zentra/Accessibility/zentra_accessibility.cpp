/*
 * Composes accessible names from replaceable texts and builds the key lists that scripts read. The
 * name methods fetch a text through text(), which also ties a calling binding to that property,
 * and then join it to the caller's name in compose(). The key map is a JavaScript array of lists
 * whose meaning lies in their position alone: the constructor fills it and the getters in the
 * header read it by index.
 */
#include "zentra_accessibility.h"

#include "zentra_binding_capture.h"

#include <QQmlEngine>

#include <initializer_list>

ZentraAccessibilityTexts::ZentraAccessibilityTexts(QQmlEngine* engine, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
}

QJSValue ZentraAccessibilityTexts::text(const char* name)
{
    // A binding calling the function depends on the text, as with the function's QML form.
    zentra::captureProperty(m_engine, this, name);
    return QJSValue(property(name).toString());
}

// The test is JavaScript truthiness, so undefined, null, 0 and the empty string all count as no
// substitute. The title then comes back as the value it was, not converted to a string.
QJSValue ZentraAccessibilityTexts::compose(const QJSValue& title, const QJSValue& substitute) const
{
    if (!substitute.toBool())
        return title;
    return QJSValue(title.toString() + QLatin1String(", ") + substitute.toString());
}

QJSValue ZentraAccessibilityTexts::accordion_menu_name(const QJSValue& name)
{
    return compose(name, text("tr_accordion_menu"));
}

QJSValue ZentraAccessibilityTexts::context_menu_name(const QJSValue& name)
{
    return compose(name, text("tr_context_menu"));
}

// The kind comes first here, unlike in the menu names: "Settings" gives "Dialog, Settings", and an
// empty name gives "Dialog" alone.
QJSValue ZentraAccessibilityTexts::dialogTitle(const QJSValue& name) { return compose(text("tr_dialog"), name); }

QJSValue ZentraAccessibilityTexts::panelTitle(const QJSValue& name) { return compose(text("tr_panel"), name); }

ZentraAccessibility::ZentraAccessibility(QQmlEngine* engine, QObject* parent)
    : QObject(parent)
    , m_texts(new ZentraAccessibilityTexts(engine, this))
{
    // Without an engine no array can be made: both maps stay undefined, while the texts exist all
    // the same.
    if (!engine)
        return;
    // The order is fixed by the indexes in the key getters: up 0, down 1, left 2, right 3,
    // interact 4, back 5, menu 6. A list moved here must be moved there too.
    const std::initializer_list<std::initializer_list<int>> keys = {
        { Qt::Key_Up },
        { Qt::Key_Down },
        { Qt::Key_Left },
        { Qt::Key_Right },
        { Qt::Key_Enter, Qt::Key_Return, Qt::Key_Space, Qt::Key_Select },
        { Qt::Key_Escape },
        { Qt::Key_Menu },
    };
    m_defaultKeyNavigationMap = engine->newArray(uint(keys.size()));
    quint32 index = 0;
    for (const auto& set : keys) {
        QJSValue list = engine->newArray(uint(set.size()));
        quint32 position = 0;
        for (int key : set)
            list.setProperty(position++, key);
        m_defaultKeyNavigationMap.setProperty(index++, list);
    }
    m_keyNavigationMap = m_defaultKeyNavigationMap;
}

void ZentraAccessibility::setKeyNavigationMap(const QJSValue& keyNavigationMap)
{
    // Arrays are compared by identity. A new array with the same keys counts as a change, while an
    // array edited in place and assigned again notifies nobody.
    if (m_keyNavigationMap.strictlyEquals(keyNavigationMap))
        return;
    m_keyNavigationMap = keyNavigationMap;
    emit keyNavigationMapChanged();
}
