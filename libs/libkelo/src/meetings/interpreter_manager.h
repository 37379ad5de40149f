// The interpreter listening mode of this client: the listener follows one
// interpreter (or none), and the playback volume of the others follows that
// choice: the followed interpreter at full volume, the other interpreters
// silent, everybody else lowered to 4 %; with nobody followed every
// interpreter is silent and everybody else plays at full volume. A followed
// interpreter who drops out (leaves the connected state or stops sending
// audio) is remembered and followed again on return, unless the listener has
// chosen another one meanwhile.
#pragma once

#include "room/user_proxy_model.h"

#include <QObject>
#include <QString>

class User;
class UserModel;

class InterpreterManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        QString activeInterpreter READ activeInterpreter WRITE setActiveInterpreter NOTIFY activeInterpreterChanged)

public:
    // Throws flog::exception without a participant model.
    explicit InterpreterManager(UserModel* userModel, QObject* parent = nullptr);
    ~InterpreterManager() override;

    const QString& activeInterpreter() const { return m_activeInterpreter; }
    // The id of the interpreter to follow; empty to follow nobody.
    void setActiveInterpreter(const QString& userId);

signals:
    void activeInterpreterChanged(QString userId);

private:
    void applyVolume(User* user) const;
    void takeInterpreterIn(User* user);
    void letInterpreterGo(User* user);
    void onInterpreterAudioChanged(User* user);
    void onInterpreterStateChanged(User* user);
    void forgetStaleCandidates(const QString& userId);

    UserModel* m_userModel;
    QString m_activeInterpreter;
    QString m_disconnectedInterpreter;
    QString m_interpreterWithoutAudio;
    UserProxyModel m_participants;
    UserProxyModel m_interpreters;
};
