// The reference of the start-up benchmark: the least a Qt Quick program does
// to show the benchmark's one-window document until its first frame, which
// quits it. Offscreen, like the client in the benchmark.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::quit, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/entry_driver/QuitOnFirstFrame.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
