// The local extension server of other platforms. This client builds none:
// the type exists so that the application core can name it, and the core's
// property of this type always reads null.
#pragma once

#include <QObject>

class ExtensionServerManager : public QObject {
    Q_OBJECT

public:
    explicit ExtensionServerManager(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
};
