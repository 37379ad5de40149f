// Answers of the port check's DNS look-ups, shared by successive checks and
// emptied whole at a fixed period, whatever the records' time-to-live.
// Only non-empty answers are kept; a new answer replaces the old one.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

// The two parts of an SRV record the port check uses.
struct PortCheckerSrvRecord {
    QString target;
    quint16 port = 0;

    bool operator==(const PortCheckerSrvRecord&) const = default;
};

class PortCheckerDnsCache : public QObject {
    Q_OBJECT

public:
    // Starts at once to clear both maps every |period|.
    PortCheckerDnsCache(std::chrono::milliseconds period, QObject* parent);

    // Empty lists when nothing is kept under the name (exact, case-sensitive).
    QList<PortCheckerSrvRecord> srvRecords(const QString& srvName) const { return m_srv.value(srvName); }
    QList<QHostAddress> addresses(const QString& hostname) const { return m_addresses.value(hostname); }
    // Empty lists are not stored.
    void storeSrvRecords(const QString& srvName, const QList<PortCheckerSrvRecord>& records);
    void storeAddresses(const QString& hostname, const QList<QHostAddress>& addresses);

    void clear();

private:
    QMap<QString, QList<PortCheckerSrvRecord>> m_srv;
    QMap<QString, QList<QHostAddress>> m_addresses;
    QTimer m_timer;
};
