#include "main_window_start.h"

#include <QQmlApplicationEngine>

#include <utility>

namespace testtrust {

void MainWindowStart::whenDone(QQmlApplicationEngine* engine, std::function<void()> then)
{
    QObject* window = engine ? engine->rootObjects().value(0) : nullptr;
    const QQmlProperty done(window, QStringLiteral("mainWindowStartupComplete"));
    if (!done.isValid() || done.read().toBool()) {
        then();
        return;
    }
    // Goes with the window when the start never ends.
    new MainWindowStart(window, std::move(then));
}

MainWindowStart::MainWindowStart(QObject* window, std::function<void()> then)
    : QObject(window)
    , m_done(window, QStringLiteral("mainWindowStartupComplete"))
    , m_then(std::move(then))
{
    m_done.connectNotifySignal(this, SLOT(check()));
}

void MainWindowStart::check()
{
    if (!m_done.read().toBool())
        return;
    const std::function<void()> then = std::exchange(m_then, nullptr);
    deleteLater();
    if (then)
        then();
}

} // namespace testtrust
