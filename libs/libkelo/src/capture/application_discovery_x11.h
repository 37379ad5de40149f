// The application windows a user can share, read from the X server: the
// window manager's client list (front to back), or without a window manager
// the mapped top-level windows. Each listing opens its own xcb connection, so
// it may run on any thread; a window that goes away in the middle of a
// listing is left out. Without an X display every list is empty.
#pragma once

#include "capture/video_device_info.h"

#include <QList>
#include <QString>

struct ApplicationListEntry {
    VideoDeviceInfo::IndexT windowNumber = 0;
    QString displayName;

    bool operator==(const ApplicationListEntry&) const = default;
};
using ApplicationList = QList<ApplicationListEntry>;

// Names longer than this are cut.
inline constexpr int maxWindowNameLength = 512;

// The shareable windows, front to back, with their display names
// ("Owner - Title").
ApplicationList getApplications();

// The application devices for the video device list. |previous| holds the
// entries of the previous listing: those whose window still exists stay
// offered even when the discovery no longer lists them. It is replaced by
// this listing's entries.
QList<VideoDeviceInfo::Data> listApplicationDevices(ApplicationList& previous);

bool applicationCaptureSupported();

// True when the window no longer exists (or no X display is reachable).
bool isWindowClosed(VideoDeviceInfo::IndexT windowNumber);
