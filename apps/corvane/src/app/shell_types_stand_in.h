// The shell types that the application object creates and registers.
#pragma once

#include <QObject>

// Stand-in: replaced by the real type later.
class AccessibilityManager : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
};

// Stand-in: replaced by the real type later.
inline void registerShellTypes() { }
