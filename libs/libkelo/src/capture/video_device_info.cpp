/*
 * Holds the data of one capturable device and tells QML and the log about it. The setters change
 * the stored copy and signal only real changes, and the stream and log overloads all end in the
 * static logText, so a device and a bare Data record read alike.
 */
#include "capture/video_device_info.h"

#include <QQmlEngine>

VideoDeviceInfo::VideoDeviceInfo(const Data& data, QObject* parent)
    : QObject(parent)
    , m_data(data)
{
    // Q_INVOKABLE methods hand these objects to QML, whose engine could otherwise claim and
    // collect one that has no parent.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // Views that show the display role as text read the device's name.
    static const bool converter = QMetaType::registerConverter<VideoDeviceInfo*, QString>(
        [](VideoDeviceInfo* device) { return device ? device->name() : QString(); });
    Q_UNUSED(converter);
}

void VideoDeviceInfo::setIndex(IndexT index)
{
    if (index == m_data.index)
        return;
    m_data.index = index;
    emit indexChanged();
}

void VideoDeviceInfo::setName(const QString& name)
{
    if (name == m_data.name)
        return;
    m_data.name = name;
    emit nameChanged();
}

QString VideoDeviceInfo::logText() const { return logText(m_data); }

QString VideoDeviceInfo::logText(const Data& data)
{
    QString text = QStringLiteral("VideoDeviceInfo[data={id=%1,type=%2").arg(data.index).arg(int(data.type));
    // Names are appended rather than passed to arg(), so a "%1" inside a name stays as it is.
    if (data.type != Application)
        text += QStringLiteral(",name=") + data.name;
    if (data.type == Camera)
        text += QStringLiteral(",api=") + (data.api == 1 ? QStringLiteral("DirectShow") : QStringLiteral("Default"));
    text += QStringLiteral(",uniqueName=") + data.uniqueName + QStringLiteral("}]");
    return text;
}

QDebug operator<<(QDebug debug, const VideoDeviceInfo* device)
{
    // Restores the caller's spacing and quoting settings on return.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << (device ? device->logText() : QStringLiteral("VideoDeviceInfo[nullptr]"));
    return debug;
}

void formatValue(std::ostream& os, const VideoDeviceInfo* device)
{
    os << (device ? device->logText() : QStringLiteral("VideoDeviceInfo[nullptr]")).toStdString();
}

void formatValue(std::ostream& os, VideoDeviceInfo* device)
{
    // The cast selects the const overload; without it this function would call itself forever.
    formatValue(os, static_cast<const VideoDeviceInfo*>(device));
}

void formatValue(std::ostream& os, const VideoDeviceInfo::Data& device)
{
    os << VideoDeviceInfo::logText(device).toStdString();
}
