/*
 * Keeps the process-wide list of registrations and the shared creation error text, both as
 * function-local statics built on first use, so static initialisers elsewhere can already call in.
 */
#include "core/qml_registration.h"

#include <QMutex>
#include <QMutexLocker>

namespace libkelo {

const QString& uncreatableReason()
{
    static const QString reason = QStringLiteral("Provided by the dark side");
    return reason;
}

namespace qml {

    namespace {

        struct Record {
            QMutex mutex;
            QList<Registration> registrations;
        };

        Record& processRecord()
        {
            static Record record;
            return record;
        }

    } // namespace

    QList<Registration> registrations()
    {
        Record& r = processRecord();
        QMutexLocker lock(&r.mutex);
        // The copy is made under the lock, so the caller can walk it while others record.
        return r.registrations;
    }

    void record(Registration registration)
    {
        Record& r = processRecord();
        QMutexLocker lock(&r.mutex);
        r.registrations.append(std::move(registration));
    }

} // namespace qml

} // namespace libkelo
