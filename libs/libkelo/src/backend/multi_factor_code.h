// Which kind of second-factor code the user typed.
#pragma once

#include <QObject>

class MultiFactorCode {
    Q_GADGET

public:
    enum Type : int {
        Totp = 0,
        Recovery = 1,
    };
    Q_ENUM(Type)
};
