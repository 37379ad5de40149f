// A shared counter whose non-zero state switches a feature on, and the guard
// that holds one count on it for as long as the guard exists.
#pragma once

#include <QObject>

class RefCounter : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isZero READ isZero NOTIFY isZeroChanged)

public:
    explicit RefCounter(QObject* parent = nullptr);

    bool isZero() const { return m_count == 0; }
    int count() const { return m_count; }

    // Changed by RefCounterScopedGuard; nothing else should touch the count.
    void incCounter();
    void decCounter();

signals:
    void isZeroChanged(bool isZero);

private:
    int m_count = 0;
};

class RefCounterScopedGuard : public QObject {
    Q_OBJECT
    Q_PROPERTY(RefCounter* refCounter READ refCounter WRITE setRefCounter NOTIFY refCounterChanged)

public:
    explicit RefCounterScopedGuard(QObject* parent = nullptr);
    RefCounterScopedGuard(RefCounter* counter, QObject* parent);
    ~RefCounterScopedGuard() override;

    RefCounter* refCounter() const { return m_counter; }
    void setRefCounter(RefCounter* counter);

signals:
    void refCounterChanged();

private:
    void release();

    RefCounter* m_counter = nullptr;
};
