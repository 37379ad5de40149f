#include "transport/transport_types.h"

#include "core/qml_registration.h"
#include "transport/bandwidth_manager.h"
#include "transport/bandwidth_meter.h"
#include "transport/bandwidth_settings_selector.h"
#include "transport/encoder_settings.h"
#include "transport/encoder_settings_selector.h"
#include "transport/media_codec.h"
#include "transport/media_stream.h"
#include "transport/network_stream.h"
#include "transport/skarn_stream.h"
#include "transport/stream_manager.h"
#include "transport/stream_quality_selector.h"
#include "transport/upstream_handler.h"

#include <QList>
#include <QMetaType>

namespace libkelo {

void registerTransportTypes()
{
    qml::creatable<BandwidthMeter>("BandwidthMeter");
    qml::creatable<BandwidthSettingsSelector>("BandwidthSettingsSelector");
    qml::creatable<EncoderSettingsSelector>("EncoderSettingsSelector");
    qml::creatable<SkarnStream>("SkarnStream");
    qml::uncreatable<BandwidthManager>("BandwidthManager");
    qml::uncreatable<EncoderSettings>("EncoderSettings");
    qml::uncreatable<NetworkStream>("NetworkStream");
    qml::uncreatable<UpstreamHandler>("UpstreamHandler");
    qml::uncreatable<StreamQualitySelector>("StreamQualitySelector");
    qml::uncreatable<StreamManager>("StreamManager");
    qml::enumerations(StreamContent::staticMetaObject, "StreamContent");
    qml::enumerations(StreamState::staticMetaObject, "StreamState");
    qml::enumerations(StreamDir::staticMetaObject, "StreamDir");
    qml::enumerations(StreamQuality::staticMetaObject, "StreamQuality");

    qRegisterMetaType<MediaStreamInfo>("MediaStreamInfo");
    qRegisterMetaType<QList<MediaStreamInfo>>("QList<MediaStreamInfo>");
    qRegisterMetaType<MediaServerInfo>("MediaServerInfo");
    qRegisterMetaType<QList<MediaServerInfo>>("QList<MediaServerInfo>");
    qRegisterMetaType<StreamContent::Type>("StreamContent::Type");
    qRegisterMetaType<QList<StreamContent::Type>>("QList<StreamContent::Type>");
    qRegisterMetaType<MediaStream*>("MediaStream*");
    qRegisterMetaType<BandwidthManager::Mode>("BandwidthManager::Mode");
    qRegisterMetaType<MediaCodecs>("MediaCodecs");
    qRegisterMetaType<NetworkStream::StreamStatus>("NetworkStream::StreamStatus");
    qRegisterMetaType<NetworkStream::TransportType>("NetworkStream::TransportType");
    qRegisterMetaType<NetworkStream::ConnectionMode>("NetworkStream::ConnectionMode");
    qRegisterMetaType<SkarnStream::StreamStatus>("SkarnStream::StreamStatus");
}

} // namespace libkelo
