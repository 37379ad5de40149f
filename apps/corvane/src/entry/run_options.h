// What a program that runs the client may change about the run. The product
// changes nothing; test programs start the client with a document of their
// own, hooks at two points of the start, and a gRPC channel factory of their own.
#pragma once

#include "app/app.h"

#include <QUrl>

#include <functional>

struct RunOptions {
    // The document the application object loads: the product's own unless a test names another.
    QUrl mainDocument = App::defaultMainDocument();
    // Runs right before the built-in root certificates are added.
    std::function<void()> beforeCertificates;
    // Runs right after the application object is built, before the event loop.
    std::function<void(App&)> afterAppBuilt;
    // How the session makes its gRPC channels; empty: real TLS channels to the host asked for.
    ClientService::ChannelFactory channelFactory;
    // Where analytics events go, and the site identifier there, instead of the build's; empty: the build's.
    QString analyticsEndpoint;
    QString analyticsSiteId;
};
