// Whether a participant's hand is raised.
#pragma once

#include <QObject>

class UserHandState {
    Q_GADGET

public:
    enum State : int {
        Raised = 0,
        Lowered = 1,
        Hidden = 2,
    };
    Q_ENUM(State)
};
