// Media server lists as the room sends them, the weighted choice of a server,
// the repair of a server address without a scheme, and two small helpers the
// media code shares: the stream id of a stream URL and the media kind of a
// stream content.
#pragma once

#include "transport/media_codec.h"
#include "transport/media_stream.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace google::protobuf {
template <typename Element> class RepeatedPtrField;
}
namespace clientService {
class MediaServer;
}

// The servers of one list with cumulative weights. Entries without a URL are
// dropped (ERRO); when every priority is 0 all weights stay 0 (WARN).
QList<MediaServerInfo> convertToMediaServerList(
    const google::protobuf::RepeatedPtrField<clientService::MediaServer>& servers);

// A server chosen by weight; |random| in [0, 1) replaces the fresh random
// number. An empty list gives an empty record (ERRO).
MediaServerInfo pickMediaServer(const QList<MediaServerInfo>& servers, std::optional<double> random = std::nullopt);

// The address as a URL with a host; an address without a scheme gets "media".
// Empty (ERRO) when no host can be read from it.
QUrl fixMediaServerUrl(const QString& mediaServerUrl);

// The path of |url| without its leading slash; empty for a URL without host.
QString streamIdFromUrl(const QUrl& url);

// Video for face and screen streams, Audio for audio, Unknown otherwise.
Media::Type mediaTypeOf(StreamContent::Type content);
