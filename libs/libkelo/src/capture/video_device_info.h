// One device that can be captured as video: a camera, a screen, the region,
// an application window. Rows of the video device list keep their object
// (and so a capture of it) across refreshes; only the index and, for
// windows, the name change.
#pragma once

#include "capture/camera_position.h"

#include <QDebug>
#include <QObject>
#include <QString>
#include <cstdint>
#include <ostream>

class VideoDeviceInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(quint64 index READ index NOTIFY indexChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString uniqueName READ uniqueName CONSTANT)
    Q_PROPERTY(Type type READ type CONSTANT)
    Q_PROPERTY(int orientation READ orientation CONSTANT)
    Q_PROPERTY(CameraPosition::Position position READ position CONSTANT)

public:
    using IndexT = quint64;

    enum Type : int32_t {
        Invalid = 0,
        Camera = 1,
        Screen = 2,
        Region = 3,
        Application = 4,
        FileSource = 5,
        Extension = 6,
        BrokenDummy = 7,
        RGBFlagGenerator = 8,
        FrameInjectCaptureDevice = 9,
    };
    Q_ENUM(Type)

    struct Data {
        IndexT index = 0;
        Type type = Invalid;
        QString name;
        QString uniqueName;
        int orientation = 0;
        CameraPosition::Position position = CameraPosition::Unspecified;
        int api = 0; // 0 "Default", 1 "DirectShow"

        bool operator==(const Data&) const = default;
    };

    VideoDeviceInfo(const Data& data, QObject* parent);

    const Data& data() const { return m_data; }
    IndexT index() const { return m_data.index; }
    QString name() const { return m_data.name; }
    QString uniqueName() const { return m_data.uniqueName; }
    Type type() const { return m_data.type; }
    int orientation() const { return m_data.orientation; }
    CameraPosition::Position position() const { return m_data.position; }

    // Used by the list during a refresh; each signals only a change.
    void setIndex(IndexT index);
    void setName(const QString& name);

    // "VideoDeviceInfo[data={id=…,type=…,name=…,uniqueName=…}]"; window
    // titles are left out.
    QString logText() const;
    static QString logText(const Data& data);

signals:
    void indexChanged();
    void nameChanged();

private:
    Data m_data;
};

QDebug operator<<(QDebug debug, const VideoDeviceInfo* device);
// The same text in log fields, a null device included.
void formatValue(std::ostream& os, const VideoDeviceInfo* device);
void formatValue(std::ostream& os, VideoDeviceInfo* device);
void formatValue(std::ostream& os, const VideoDeviceInfo::Data& device);
