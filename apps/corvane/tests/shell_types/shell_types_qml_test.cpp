// Runs the shell types' documents with the shell types registered, and an
// object that makes and destroys the managers for them.
#include "shell_types/accessibility_manager.h"
#include "shell_types/screen_orientation_manager.h"
#include "shell_types/shell_types.h"

#include <QObject>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QtQuickTest>

// The managers as the application object would hold them.
class ShellTypesSupport : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList announcements READ announcements NOTIFY announcementsChanged)

public:
    QStringList announcements() const { return m_announcements; }

    // The new manager is a child of this object, so it lives until destroyNow() or the end of the
    // support object. Its announcements are appended to the one list shared by all managers made
    // here.
    Q_INVOKABLE AccessibilityManager* createAccessibilityManager()
    {
        auto* manager = new AccessibilityManager(this);
        connect(manager, &AccessibilityManager::announced, this, [this](const QString& message) {
            m_announcements << message;
            emit announcementsChanged();
        });
        // Explicit C++ ownership keeps the QML engine's garbage collector from deleting the
        // manager once a document drops its reference.
        QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
        return manager;
    }
    Q_INVOKABLE ScreenOrientationManager* createOrientationManager()
    {
        auto* manager = new ScreenOrientationManager(this);
        QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
        return manager;
    }
    // Deletes at once rather than through deleteLater(), so the caller's next statement already
    // runs without the object; null does nothing.
    Q_INVOKABLE void destroyNow(QObject* object) { delete object; }
    Q_INVOKABLE void clear()
    {
        m_announcements.clear();
        emit announcementsChanged();
    }

signals:
    void announcementsChanged();

private:
    // Outlives the managers: destroying one leaves its texts here until clear().
    QStringList m_announcements;
};

// Qt Quick Test calls these slots by name, so renaming one silently disables it.
class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { registerShellTypes(); }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty("support", new ShellTypesSupport);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(shell_types, Setup)

#include "shell_types_qml_test.moc"
