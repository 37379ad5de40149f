// A JavaScript function of a native singleton, for what has to keep the
// language's own rules (enumerating properties with for-in, the console's
// formatting of values): compiled by the engine at its first call, not when
// the singleton is made.
#pragma once

#include <QJSEngine>
#include <QJSValue>
#include <QLatin1String>

namespace zentra {

class ScriptFunction {
public:
    // |source| is a function expression, "(function (a, b) { ... })".
    explicit ScriptFunction(const char* source)
        : m_source(source)
    {
    }

    QJSValue call(QJSEngine* engine, const QJSValueList& arguments)
    {
        if (!m_function.isCallable()) {
            if (!engine)
                return QJSValue();
            m_function = engine->evaluate(QLatin1String(m_source));
        }
        return m_function.call(arguments);
    }

private:
    const char* m_source;
    QJSValue m_function;
};

} // namespace zentra
