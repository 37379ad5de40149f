// Which kind of second-factor code the user typed.
#pragma once

#include <QObject>

class MultiFactorCode {
    Q_GADGET

public:
    enum Type {
        Totp = 0,
        Recovery = 1,
    };
    Q_ENUM(Type)
};
