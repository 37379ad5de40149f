// The developer view of the core library's state. So far it carries the start
// options of the interface fuzzer, which the command line fills in builds with
// developer tools only; QML may name the type but not create it.
#pragma once

#include <QObject>

class KeloStateDebugTool : public QObject {
    Q_OBJECT
    // Above 0: the interface runs its fuzzer for that many actions at start-up.
    Q_PROPERTY(int uiFuzzerActionCount READ uiFuzzerActionCount CONSTANT)
    // The fuzzer run asked for at start-up quits the client when it is done.
    Q_PROPERTY(bool uiFuzzerQuitAfterCompletion READ uiFuzzerQuitAfterCompletion CONSTANT)

public:
    explicit KeloStateDebugTool(QObject* parent = nullptr);
    KeloStateDebugTool(int uiFuzzerActionCount, bool uiFuzzerQuitAfterCompletion, QObject* parent = nullptr);
    ~KeloStateDebugTool() override;

    // Whether this build has the developer tools, and so the tool at all.
    static bool availableInThisBuild();

    int uiFuzzerActionCount() const { return m_uiFuzzerActionCount; }
    bool uiFuzzerQuitAfterCompletion() const { return m_uiFuzzerQuitAfterCompletion; }

private:
    int m_uiFuzzerActionCount = 0;
    bool m_uiFuzzerQuitAfterCompletion = false;
};
