/*
 * Asks the toolbox service for the tools of one room in a given locale, with a 2-second deadline;
 * the constructor blocks until the reply is stored or GRPCException is thrown.
 */
#include "backend/calls/toolbox_service_calls.h"

namespace toolboxService {

ListToolsRPC::ListToolsRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const QString& roomId, const QString& locale)
    : RPCBase("toolboxService.internal", "ListTools", token)
{
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_roomid(roomId.toStdString());
            request.set_locale(locale.toStdString());
            return grpc_helpers::stubFor<internal>(channel).ListTools(context, request, reply);
        },
        2);
}

} // namespace toolboxService
