// The developer view of the core library's state, as the application core
// declares it. It holds nothing of its own yet: the core names the type as a
// property type, and QML may name it but not create it.
#pragma once

#include <QObject>

class KeloStateDebugTool : public QObject {
    Q_OBJECT

public:
    explicit KeloStateDebugTool(QObject* parent = nullptr);
    ~KeloStateDebugTool() override;
};
