// Scope guard: holds a callable and runs it when the guard goes out of scope,
// on every path out of the scope, a thrown exception included.
//
//   utils::Finally release([reply] { reply->deleteLater(); });
#pragma once

#include <utility>

namespace utils {

template <class F> class Finally {
public:
    explicit Finally(F f)
        : m_f(std::move(f))
    {
    }
    ~Finally() { m_f(); }

    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    F m_f;
};

} // namespace utils
