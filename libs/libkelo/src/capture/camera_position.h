// Where a camera faces.
#pragma once

#include <QObject>

class CameraPosition {
    Q_GADGET

public:
    enum Position { Unspecified = 0, BackFace = 1, FrontFace = 2 };
    Q_ENUM(Position)
};
