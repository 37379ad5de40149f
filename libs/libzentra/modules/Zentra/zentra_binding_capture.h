// What lets a native singleton's function behave in a binding as its QML
// form did: the properties the function reads become the binding's
// dependencies, so that the binding is evaluated again when one of them changes.
#pragma once

class QObject;
class QQmlEngine;

namespace zentra {

// Makes the binding that |engine| is evaluating (if any) depend on the
// property |name| of |object|, as a read of it from QML would.
void captureProperty(QQmlEngine* engine, QObject* object, const char* name);

} // namespace zentra
