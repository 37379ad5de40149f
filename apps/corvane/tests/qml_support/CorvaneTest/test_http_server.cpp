#include "test_http_server.h"

void TestHttpServer::setResponse(const QString& path, int status, const QString& body, const QString& contentType,
    int delayMs)
{
    LoopbackHttpServer::Response response;
    response.status = status;
    response.body = body.toUtf8();
    response.contentType = contentType.toUtf8();
    response.delayMs = delayMs;
    m_server.setResponse(path, response);
}
