// The reference of the start-up benchmark: the least a Qt GUI program does
// from its start to its exit, a GUI application object and one log line.
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    std::printf("INFO[2025-01-01 00:00:00.000] launched application\n");
    std::fflush(stdout);
    return 0;
}
