// The singletons of module Zentra.Utils, one instance per QML engine: the
// dialogs open in each window, and searches of the item tree.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The dialogs open in each window, in the order they were registered; the last
// one is the topmost.
class DialogReferenceCounter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Window (by its string form) to the list of its dialog items.
    Q_PROPERTY(QJSValue dialogMap READ dialogMap WRITE setDialogMap NOTIFY dialogMapChanged)
    // register(window, item), a function: C++ gives no method that name.
    Q_PROPERTY(QJSValue register READ registerFunction CONSTANT)

public:
    explicit DialogReferenceCounter(QQmlEngine* engine, QObject* parent = nullptr);
    static DialogReferenceCounter* create(QQmlEngine* engine, QJSEngine*) { return new DialogReferenceCounter(engine); }

    QJSValue dialogMap() const { return m_dialogMap; }
    void setDialogMap(const QJSValue& dialogMap);

    Q_INVOKABLE bool hasOpenDialogs(const QJSValue& window);
    Q_INVOKABLE bool isTopmost(const QJSValue& window, const QJSValue& item);
    Q_INVOKABLE int openDialogCount(const QJSValue& window);
    QJSValue registerFunction();
    Q_INVOKABLE void unregister(const QJSValue& window, const QJSValue& item);

signals:
    void dialogMapChanged();

private:
    // The window's list; undefined without a window or without a list. In a
    // binding, the binding depends on the map.
    QJSValue listOf(const QJSValue& window);

    QQmlEngine* m_engine;
    QJSValue m_dialogMap;
    QJSValue m_register;
};

// Searches of the item tree.
class TraversalTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The nearest ancestor of |source| (never |source| itself) that has an own
    // property |propertyName|; null when none has, or without a source.
    Q_INVOKABLE QJSValue getParentWithProperty(const QJSValue& source, const QJSValue& propertyName) const;
};
