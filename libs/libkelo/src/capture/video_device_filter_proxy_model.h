// A view of the video device list for one kind of choice (cameras, the
// region, screens, windows): the rows whose type and camera position are
// allowed, in a fixed order of types and positions, then by name or index.
// Also picks a default device and finds a device's row.
#pragma once

#include "capture/video_device_info.h"
#include "core/sort_filter_proxy_model_with_size.h"

#include <QList>

class VideoDeviceFilterProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT
    Q_PROPERTY(QList<int> allowedTypes READ allowedTypes WRITE setAllowedTypes NOTIFY allowedTypesChanged)
    Q_PROPERTY(
        QList<int> allowedPositions READ allowedPositions WRITE setAllowedPositions NOTIFY allowedPositionsChanged)
    Q_PROPERTY(SortingMode sortingMode READ sortingMode WRITE setSortingMode NOTIFY sortingModeChanged)

public:
    enum SortingMode { Index = 0, Name = 1 };
    Q_ENUM(SortingMode)

    explicit VideoDeviceFilterProxyModel(QObject* parent = nullptr);

    QList<int> allowedTypes() const { return m_allowedTypes; }
    QList<int> allowedPositions() const { return m_allowedPositions; }
    SortingMode sortingMode() const { return m_sortingMode; }
    void setAllowedTypes(const QList<int>& allowedTypes);
    void setAllowedPositions(const QList<int>& allowedPositions);
    void setSortingMode(SortingMode sortingMode);

    // The first row's device that is not |trySkipDevice|; row 0's device when
    // there is no other, null when there is no row.
    Q_INVOKABLE VideoDeviceInfo* getFirstAvailable(VideoDeviceInfo* trySkipDevice) const;
    Q_INVOKABLE VideoDeviceInfo* getFirstAvailable() const { return getFirstAvailable(nullptr); }
    // Whether the device's type and position are allowed (not whether it is a row).
    Q_INVOKABLE bool isValidDevice(VideoDeviceInfo* device) const;
    // The device's row, or -1.
    Q_INVOKABLE int indexOf(VideoDeviceInfo* device) const;

signals:
    void allowedTypesChanged(QList<int> allowedTypes);
    void allowedPositionsChanged();
    void sortingModeChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    VideoDeviceInfo* deviceAt(int row) const;

    QList<int> m_allowedTypes;
    QList<int> m_allowedPositions { CameraPosition::Unspecified, CameraPosition::BackFace, CameraPosition::FrontFace };
    SortingMode m_sortingMode = Index;
};
