// The end of the main window's start: for what a test does only once the
// interface's controllers are there and their start-up times count.
#pragma once

#include <QObject>
#include <QQmlProperty>

#include <functional>

class QQmlApplicationEngine;

namespace testtrust {

// Calls |then| once the main window of |engine| has made its controllers (its
// mainWindowStartupComplete turned true), at once when it has already or
// when the main document has no such property (a harness's own document).
class MainWindowStart : public QObject {
    Q_OBJECT

public:
    static void whenDone(QQmlApplicationEngine* engine, std::function<void()> then);

private:
    MainWindowStart(QObject* window, std::function<void()> then);

private slots:
    void check();

private:
    QQmlProperty m_done;
    std::function<void()> m_then;
};

} // namespace testtrust
