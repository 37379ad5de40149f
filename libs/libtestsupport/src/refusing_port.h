// A TCP port on 127.0.0.1 (port 0) that refuses every connection: the socket
// holds the port bound but never listens, so connects fail at once and no
// other program can take the port while the object lives.
#pragma once

#include <QtGlobal>

namespace testsupport {

class RefusingPort {
public:
    // Throws std::runtime_error when it cannot bind.
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    quint16 m_port = 0;
};

} // namespace testsupport
