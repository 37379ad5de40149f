/*
 * Registers the transport classes, enums and value types under the names QML and Qt's metatype
 * system know them by, all in one function. Classes go through creatable or uncreatable, enum
 * holders through their static meta-objects, and the rest through metaType and alias. The names
 * are plain strings that the compiler does not check against the type, so a renamed type needs its
 * string changed by hand.
 */
#include "transport/transport_types.h"

#include "core/qml_registration.h"
#include "transport/bandwidth_manager.h"
#include "transport/bandwidth_meter.h"
#include "transport/bandwidth_settings_selector.h"
#include "transport/encoder_settings.h"
#include "transport/encoder_settings_selector.h"
#include "transport/media_statistics.h"
#include "transport/media_codec.h"
#include "transport/media_stream.h"
#include "transport/network_stream.h"
#include "transport/skarn_stream.h"
#include "transport/upstream_handler.h"
#include "transport/user_input_mouse_state.h"

#include <QList>

namespace libkelo {

void registerTransportTypes()
{
    qml::creatable<BandwidthMeter>("BandwidthMeter");
    qml::creatable<BandwidthSettingsSelector>("BandwidthSettingsSelector");
    qml::creatable<EncoderSettingsSelector>("EncoderSettingsSelector");
    qml::creatable<SkarnStream>("SkarnStream");
    qml::creatable<MediaStatistics>("MediaStatistics");
    // Uncreatable types are for objects that C++ makes: UpstreamHandler, for one, has no default
    // constructor, as it needs a registry, a content type and a handoff function.
    qml::uncreatable<BandwidthManager>("BandwidthManager");
    qml::uncreatable<EncoderSettings>("EncoderSettings");
    qml::uncreatable<NetworkStream>("NetworkStream");
    qml::uncreatable<MediaStream>("MediaStream");
    qml::uncreatable<UpstreamHandler>("UpstreamHandler");
    qml::enumerations(StreamContent::staticMetaObject, "StreamContent");
    qml::enumerations(StreamState::staticMetaObject, "StreamState");
    qml::enumerations(StreamDir::staticMetaObject, "StreamDir");
    qml::enumerations(StreamQuality::staticMetaObject, "StreamQuality");

    qml::metaType<MediaStreamInfo>("MediaStreamInfo");
    // A list is a type of its own to the metatype system, so it is named apart from its element.
    qml::metaType<QList<MediaStreamInfo>>("QList<MediaStreamInfo>");
    qml::metaType<MediaServerInfo>("MediaServerInfo");
    qml::metaType<QList<MediaServerInfo>>("QList<MediaServerInfo>");
    qml::metaType<StreamContent::Type>("StreamContent::Type");
    qml::metaType<QList<StreamContent::Type>>("QList<StreamContent::Type>");
    qml::metaType<StreamState::Type>("StreamState::Type");
    qml::metaType<StreamDir::Type>("StreamDir::Type");
    qml::metaType<MediaStream*>("MediaStream*");
    qml::metaType<BandwidthManager::Mode>("BandwidthManager::Mode");
    qml::metaType<MediaCodecs>("MediaCodecs");
    qml::metaType<NetworkStream::StreamStatus>("NetworkStream::StreamStatus");
    // The short name StreamStatus belongs to NetworkStream's enum; SkarnStream has one of the same
    // name, registered below by its qualified name only.
    qml::alias<NetworkStream::StreamStatus>("StreamStatus");
    qml::metaType<NetworkStream::TransportType>("NetworkStream::TransportType");
    qml::alias<NetworkStream::TransportType>("TransportType");
    qml::metaType<NetworkStream::ConnectionMode>("NetworkStream::ConnectionMode");
    qml::alias<NetworkStream::ConnectionMode>("ConnectionMode");
    qml::metaType<SkarnStream::StreamStatus>("SkarnStream::StreamStatus");
    qml::metaType<UserInputMouseState>("UserInputMouseState");
}

} // namespace libkelo
