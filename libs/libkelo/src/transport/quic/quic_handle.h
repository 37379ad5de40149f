// The common part of every handle of the QUIC layer: what kind it is, the
// registration it belongs to, and the application's callback with its context.
#pragma once

#include "transport/quic/quic_api.h"

namespace quic {

class Registration;

class QuicHandleBase {
public:
    enum class Kind { Registration, Configuration, Listener, Connection, Stream };

    QuicHandleBase(Kind kind, Registration* registration)
        : m_kind(kind)
        , m_registration(registration)
    {
    }
    virtual ~QuicHandleBase() = default;
    QuicHandleBase(const QuicHandleBase&) = delete;
    QuicHandleBase& operator=(const QuicHandleBase&) = delete;

    Kind kind() const { return m_kind; }
    Registration* registration() const { return m_registration; }

    void setCallback(void* handler, void* context)
    {
        m_handler = handler;
        m_context = context;
    }
    void* handler() const { return m_handler; }
    void* context() const { return m_context; }

private:
    Kind m_kind;
    Registration* m_registration;
    void* m_handler = nullptr;
    void* m_context = nullptr;
};

} // namespace quic

// The opaque handle type of the API is the common base.
struct QuicHandle : quic::QuicHandleBase {
    using quic::QuicHandleBase::QuicHandleBase;
};
