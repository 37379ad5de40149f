// A desktop session driven by the test: it records display-awake requests and
// answers camera access with a set value.
#pragma once

#include "shell/platform_session.h"

#include <QList>

class FakePlatformSession : public PlatformSession {
public:
    using PlatformSession::PlatformSession;

    void setKeepDisplayAwake(bool on) override { keepAwakeCalls.append(on); }
    Access cameraAccess() const override { return camera; }
    Access microphoneAccess() const override { return Access::Authorized; }

    QList<bool> keepAwakeCalls;
    Access camera = Access::Authorized;
};
