// Every signal of the watched objects in the order they were emitted, as
// "name(arg,arg)" texts: enumerations by key, booleans as true/false, object
// pointers as "null" or "set". For tests where the order across signals matters.
#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class SignalRecorder : public QObject {
public:
    // Records the signals that |object|'s class adds to QObject's, each name after |prefix|.
    void watch(QObject* object, const QString& prefix = {})
    {
        const QMetaObject* meta = object->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            const int slot = QObject::staticMetaObject.methodCount() + int(m_signals.size());
            m_signals.push_back({ method, prefix });
            QMetaObject::connect(object, i, this, slot, Qt::DirectConnection);
        }
    }

    // What was recorded since the last call.
    QStringList take() { return std::exchange(m_log, {}); }

    int qt_metacall(QMetaObject::Call call, int id, void** args) override
    {
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < int(m_signals.size())) {
            const auto& [method, prefix] = m_signals[size_t(id)];
            QStringList values;
            for (int p = 0; p < method.parameterCount(); ++p)
                values << text(method.parameterMetaType(p), args[p + 1]);
            QString entry = prefix + QString::fromLatin1(method.name());
            if (!values.isEmpty())
                entry += '(' + values.join(',') + ')';
            m_log << entry;
        }
        return -1;
    }

private:
    static QString text(QMetaType type, const void* value)
    {
        if (type.flags() & QMetaType::PointerToQObject)
            return *static_cast<QObject* const*>(value) ? QStringLiteral("set") : QStringLiteral("null");
        const QVariant held(type, value);
        if (type.id() == QMetaType::Bool)
            return held.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return held.toString();
    }

    std::vector<std::pair<QMetaMethod, QString>> m_signals;
    QStringList m_log;
};
