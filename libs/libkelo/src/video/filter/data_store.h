// A last-in-first-out pool of heap-allocated matrices. A matrix keeps its
// buffer while it sits in the pool, so one of the same size and type is
// reused without allocation.
#pragma once

#include "flog.h"

#include <memory>
#include <vector>

template <class T> class DataStore {
public:
    // The last matrix of the pool, or a new empty one when the pool is empty.
    std::unique_ptr<T> take()
    {
        if (m_items.empty())
            m_items.push_back(std::make_unique<T>());
        std::unique_ptr<T> item = std::move(m_items.back());
        m_items.pop_back();
        return item;
    }

    void push(std::unique_ptr<T> item)
    {
        if (!item) {
            FLOG_CRITICAL << "Tried to push nullptr" << flog::makeField("obj", static_cast<const void*>(this));
            return;
        }
        m_items.push_back(std::move(item));
    }

    size_t size() const { return m_items.size(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};
