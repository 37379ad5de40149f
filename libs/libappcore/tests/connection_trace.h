// What one emission reaches, in order.
//
// ReceiverList reads a sender's connection list for one signal, in the order
// in which an emission calls the receivers, and names each entry from a table
// of expected receivers (object and member function, or "a function with this
// context object"). Qt's signal-spy callbacks do not see member functions
// connected by pointer (they report only slots connected by name), so the
// connection list is what tells the slots apart. SignalTrace records, with
// those callbacks, every signal emitted on the main thread while it lives: the
// receivers that are signals, and the signals the receiving slots emit.
#pragma once

#include <QtCore/private/qmetaobject_p.h>
#include <QtCore/private/qobject_p.h>
#include <QtCore/private/qobject_p_p.h>

#include <QCoreApplication>
#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <set>
#include <vector>

class ReceiverTable {
public:
    // Connection |number| calls |member| of |receiver|.
    template<typename Receiver, typename Member>
    void add(int number, Receiver* receiver, Member member)
    {
        m_entries.push_back({ number, receiver, [member](QtPrivate::QSlotObjectBase* slot) mutable {
                                 return slot->compare(reinterpret_cast<void**>(&member));
                             } });
    }
    // Connection |number| calls a function that runs while |context| exists.
    void addFunction(int number, QObject* context) { m_entries.push_back({ number, context, {} }); }
    // Connections to |receiver| that match no entry count as extra ones.
    void track(QObject* receiver) { m_tracked.insert(receiver); }

    // The numbers of |signal|'s connections on |sender|, in calling order, for
    // the receivers that the table knows; "?" and the receiver's class for a
    // connection to such a receiver that matches no entry (an extra one).
    template<typename Sender, typename Signal>
    QStringList numbersOf(const Sender* sender, Signal signal) const
    {
        QStringList numbers;
        const int index = QMetaObjectPrivate::signalIndex(QMetaMethod::fromSignal(signal));
        const QObjectPrivate* d = QObjectPrivate::get(sender);
        const QObjectPrivate::ConnectionData* data = d->connections.loadRelaxed();
        if (!data || index < 0 || index >= data->signalVectorCount())
            return numbers;
        const auto& list = data->signalVector.loadRelaxed()->at(index);
        for (auto* c = list.first.loadRelaxed(); c; c = c->nextConnectionList.loadRelaxed()) {
            QObject* receiver = c->receiver.loadRelaxed();
            // A sender's connections to itself are its own business.
            if (!receiver || receiver == sender || !knows(receiver))
                continue;
            const int number = numberOf(receiver, c);
            numbers << (number >= 0 ? QString::number(number)
                                     : QStringLiteral("?") + QString::fromLatin1(receiver->metaObject()->className()));
        }
        return numbers;
    }

private:
    struct Entry {
        int number;
        QObject* receiver;
        std::function<bool(QtPrivate::QSlotObjectBase*)> matches; // empty: a function
    };

    bool knows(QObject* receiver) const
    {
        if (m_tracked.count(receiver))
            return true;
        for (const Entry& entry : m_entries) {
            if (entry.receiver == receiver)
                return true;
        }
        return false;
    }

    int numberOf(QObject* receiver, QObjectPrivate::Connection* c) const
    {
        if (!c->isSlotObject)
            return -1;
        for (const Entry& entry : m_entries) {
            if (entry.receiver == receiver && entry.matches && entry.matches(c->slotObj))
                return entry.number;
        }
        for (const Entry& entry : m_entries) {
            if (entry.receiver == receiver && !entry.matches)
                return entry.number;
        }
        return -1;
    }

    std::vector<Entry> m_entries;
    std::set<QObject*> m_tracked;
};

class SignalTrace {
public:
    // The callbacks stay registered once set: Qt reads the registered set
    // twice on every emission (whether there is one, then the set itself), so
    // taking it away while another thread emits a signal can leave that
    // thread with no set between the two reads; without a current trace the
    // callback does nothing.
    SignalTrace()
    {
        static QSignalSpyCallbackSet callbacks { &SignalTrace::onSignal, nullptr, nullptr, nullptr };
        current() = this;
        qt_register_signal_spy_callbacks(&callbacks);
    }
    ~SignalTrace() { current() = nullptr; }
    SignalTrace(const SignalTrace&) = delete;
    SignalTrace& operator=(const SignalTrace&) = delete;

    // "Class::signal" of every signal emitted, oldest first; a signal whose
    // first argument is a QString carries its value: "Class::signal(value)".
    QStringList emitted() const { return m_signals; }
    // The entries of |names| that were emitted, in the order of their first emission.
    QStringList firstEmissionOrder(const QStringList& names) const
    {
        QStringList order;
        for (const QString& entry : m_signals) {
            const QString name = entry.section(QLatin1Char('('), 0, 0);
            if (names.contains(name) && !order.contains(name))
                order << name;
        }
        return order;
    }

private:
    static SignalTrace*& current()
    {
        static SignalTrace* trace = nullptr;
        return trace;
    }

    static void onSignal(QObject* caller, int signalIndex, void** argv)
    {
        // Signals of every thread come here; only the main thread's are
        // traced, and only the main thread sets and reads the current trace.
        const QCoreApplication* application = QCoreApplication::instance();
        if (!application || QThread::currentThread() != application->thread())
            return;
        SignalTrace* trace = current();
        if (!trace)
            return;
        const QMetaMethod method = QMetaObjectPrivate::signal(caller->metaObject(), signalIndex);
        QString entry = QString::fromLatin1(caller->metaObject()->className()) + QStringLiteral("::")
            + QString::fromLatin1(method.name());
        if (method.parameterCount() > 0 && method.parameterType(0) == QMetaType::QString && argv && argv[1])
            entry += QLatin1Char('(') + *static_cast<const QString*>(argv[1]) + QLatin1Char(')');
        trace->m_signals << entry;
    }

    QStringList m_signals;
};
