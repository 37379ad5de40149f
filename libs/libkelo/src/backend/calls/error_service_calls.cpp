/*
 * Sends a batch of recorded service failures to the backend as one blocking Report call, made
 * entirely inside the constructor. A failed call throws GRPCException out of the constructor, so
 * an object that exists holds a reply.
 */
#include "backend/calls/error_service_calls.h"

#include "buildinfo.h"

namespace errorService {

ReportRPC::ReportRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token,
    const std::string& buildEnvironment, const QList<ErrorInfo>& records)
    : RPCBase("errorService.ErrorService", "Report", token)
{
    // perform() runs the lambda before it returns, so the by-reference captures are still alive
    // when used.
    perform(
        [&](grpc::ClientContext* context, Request& request, Reply* reply) {
            request.set_clientbuildenv(buildEnvironment);
            request.set_clientsemanticversion(buildinfo::version().toStdString());
            request.set_clientversion(buildinfo::buildNumber());
            request.clear_reports();
            // An empty list still makes the call, with no reports in it.
            for (const ErrorInfo& record : records) {
                Report* report = request.add_reports();
                report->set_timestamp(record.timestamp);
                report->set_service(record.service);
                report->set_method(record.method);
                report->set_endpoint(record.endpoint);
                report->set_endpointip(record.endpointIP);
                report->set_status(record.status);
                report->set_requestid(record.requestId);
                report->set_error(record.error);
            }
            return grpc_helpers::stubFor<ErrorService>(channel).Report(context, request, reply);
        },
        2);
}

} // namespace errorService
