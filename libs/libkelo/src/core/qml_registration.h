// How each folder registers its types for QML: every type under the import
// "ruzazu" 1.0; types QML may use but not create share one reason text.
#pragma once

#include <QMetaObject>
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

    template <class T> void creatable(const char* name)
    {
        qmlRegisterType<T>(qmlUri, qmlVersionMajor, qmlVersionMinor, name);
    }

    template <class T> void uncreatable(const char* name)
    {
        qmlRegisterUncreatableType<T>(qmlUri, qmlVersionMajor, qmlVersionMinor, name, uncreatableReason());
    }

    // An enumeration holder: QML reads its values as Holder.Key.
    inline void enumerations(const QMetaObject& holder, const char* name)
    {
        qmlRegisterUncreatableMetaObject(holder, qmlUri, qmlVersionMajor, qmlVersionMinor, name, uncreatableReason());
    }

} // namespace qml

} // namespace libkelo
