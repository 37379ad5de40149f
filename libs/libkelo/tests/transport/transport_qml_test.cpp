// Runs the QML documents of this folder with every type registered and one
// bandwidth manager (with the built-in profiles) handed to them.
#include "libkelo.h"
#include "transport/bandwidth_manager.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { libkelo::registerAllTypes(); }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty("bandwidthManager", &m_manager);
    }

private:
    BandwidthManager m_manager;
};

QUICK_TEST_MAIN_WITH_SETUP(transport_qml, Setup)

#include "transport_qml_test.moc"
