#pragma once

// What the QML benchmarks share: a home of their own (no user settings are read
// or written), the offscreen platform, and the types of the UI library, the core
// and the application registered as the client registers them.

#include "libkelo.h"
#include "qml_modules.h"
#include "shell_types/shell_types.h"
#include "zentra.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

namespace qmlbench {

// Before the application object is made.
inline void useOwnHomeOffscreen(const QTemporaryDir& home)
{
    for (const char* variable : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
        qputenv(variable, home.filePath(QString::fromLatin1(variable)).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// After the application object is made.
inline void registerTypes()
{
    zentra::initialize();
    libkelo::registerAllTypes();
    registerShellTypes();
    corvane::linkQmlModules();
}

// Events until nothing of |engine| incubates and one more frame of |window|
// has been drawn (five seconds at most); false when no frame came.
inline bool settle(QQmlEngine& engine, QQuickWindow* window)
{
    QQmlIncubationController* incubation = engine.incubationController();
    QElapsedTimer timer;
    timer.start();
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window->update();
    while (timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (incubation && incubation->incubatingObjectCount() > 0) {
            swapped = false;
            continue;
        }
        if (swapped)
            break;
    }
    QObject::disconnect(connection);
    return swapped;
}

// |component| made in |context|, its item placed under |place|.
inline std::unique_ptr<QObject> createUnder(QQmlComponent& component, QQmlContext* context, QQuickItem* place)
{
    std::unique_ptr<QObject> object(component.beginCreate(context));
    if (auto* item = qobject_cast<QQuickItem*>(object.get()))
        item->setParentItem(place);
    component.completeCreate();
    return object;
}

// Destroys |object| with the deletions it leaves behind.
inline void destroyNow(std::unique_ptr<QObject>& object)
{
    object.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace qmlbench
