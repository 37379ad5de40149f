// How each folder registers its types for QML and the value types of its
// queued connections: every QML type under the import "ruzazu" 1.0 unless a
// caller names another import; types QML may use but not create share one
// reason text. Every helper records what it registered in one process-wide
// list, so that a test can hold the whole set against its table.
#pragma once

#include <QJSEngine>
#include <QList>
#include <QMetaObject>
#include <QMetaType>
#include <QQmlEngine>
#include <QString>
#include <QtQml/qqml.h>

namespace libkelo {

// The QML import of the core types.
inline constexpr const char* qmlUri = "ruzazu";
inline constexpr int qmlVersionMajor = 1;
inline constexpr int qmlVersionMinor = 0;

// The creation error of every type that QML may use but not create.
const QString& uncreatableReason();

namespace qml {

    enum class Kind {
        // QML creates it: Name {}.
        Creatable,
        // QML names it as a property or argument type and reads its enums.
        Uncreatable,
        // One object that QML reads as Name.
        Singleton,
        // Enumerations only, read as Name.Key.
        Enumerations,
        // A value type known under its own name (queued connections, QVariant, QML).
        MetaType,
        // A value type known under a short name that signals and slots are written with.
        Alias,
    };

    struct Registration {
        QString uri;
        QString name;
        Kind kind = Kind::Creatable;
        // The class QML sees; null for meta types and aliases.
        const QMetaObject* metaObject = nullptr;
        // The registered value type; invalid for the QML kinds.
        QMetaType metaType;
    };

    // Every registration made through the helpers, in the order made.
    QList<Registration> registrations();
    void record(Registration registration);

    template <class T> void creatable(const char* name, const char* uri = qmlUri)
    {
        qmlRegisterType<T>(uri, qmlVersionMajor, qmlVersionMinor, name);
        record({ uri, name, Kind::Creatable, &T::staticMetaObject, {} });
    }

    template <class T> void uncreatable(const char* name, const char* uri = qmlUri)
    {
        qmlRegisterUncreatableType<T>(uri, qmlVersionMajor, qmlVersionMinor, name, uncreatableReason());
        record({ uri, name, Kind::Uncreatable, &T::staticMetaObject, {} });
    }

    // A singleton that every engine reads as the same object: |instance| gives
    // the process-wide object, which stays with C++ (no engine deletes it, so a
    // later engine finds it too).
    template <class T> void singleton(const char* name, T* (*instance)(), const char* uri = qmlUri)
    {
        qmlRegisterSingletonType<T>(
            uri, qmlVersionMajor, qmlVersionMinor, name, [instance](QQmlEngine*, QJSEngine*) -> QObject* {
                T* object = instance();
                QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
                return object;
            });
        record({ uri, name, Kind::Singleton, &T::staticMetaObject, {} });
    }

    // An enumeration holder: QML reads its values as Holder.Key.
    inline void enumerations(const QMetaObject& holder, const char* name, const char* uri = qmlUri)
    {
        qmlRegisterUncreatableMetaObject(holder, uri, qmlVersionMajor, qmlVersionMinor, name, uncreatableReason());
        record({ uri, name, Kind::Enumerations, &holder, {} });
    }

    // |name| is how the type is written in signatures: its own name, spelled
    // as moc normalises it ("QList<Room*>", "const Subroom*").
    template <class T> void metaType(const char* name, const char* uri = qmlUri)
    {
        qRegisterMetaType<T>(name);
        record({ uri, name, Kind::MetaType, nullptr, QMetaType::fromType<T>() });
    }

    // A second name of a type, for signals and slots written with the short
    // name ("StreamStatus" for NetworkStream::StreamStatus).
    template <class T> void alias(const char* name, const char* uri = qmlUri)
    {
        qRegisterMetaType<T>(name);
        record({ uri, name, Kind::Alias, nullptr, QMetaType::fromType<T>() });
    }

} // namespace qml

} // namespace libkelo
