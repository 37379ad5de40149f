// A shared handle of one gRPC client channel as it travels in signals; a null
// handle means there is no channel. Receivers compare handles by the channel.
#pragma once

#include <QMetaType>
#include <grpcpp/channel.h>
#include <memory>

using GrpcSharedChannel = std::shared_ptr<grpc::Channel>;

Q_DECLARE_METATYPE(GrpcSharedChannel)
