// A probe of the start-up benchmark: the client's start up to the moment the
// default TLS configuration holds its root certificates, the earliest a first
// TLS connection could start; then it ends. Linked as the client is.
#include "certificates.h"
#include "flog.h"
#include "libkelo.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    initCoreLibraryResources();
    installQtMessageHandlerAndPlatformLog();
    QApplication app(argc, argv);
    initCertificates();
    const bool held = awaitRootCertificates();
    finishRootCertificates();
    return held ? 0 : 1;
}
