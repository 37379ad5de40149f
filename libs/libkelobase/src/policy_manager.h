// Features that the machine's administrator switched off for every user.
#pragma once

#include <QObject>
#include <QString>

// Reads the managed policy directory once, when it is created. The directory
// holds marker files; only their presence counts, their content is never read.
class PolicyManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool fileShareDisabled READ fileShareDisabled CONSTANT)

public:
    // The machine-wide policy directory read when none is given.
    static QString defaultDirectory();
    // The marker that switches file sharing off.
    static QString fileShareDisableMarker();

    // |directory| empty: the default directory.
    explicit PolicyManager(const QString& directory = QString(), QObject* parent = nullptr);

    bool fileShareDisabled() const { return m_fileShareDisabled; }

private:
    bool m_fileShareDisabled = false;
};
