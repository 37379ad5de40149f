/*
 * Narrows and orders a source model whose display role yields VideoDeviceInfo pointers. The
 * setters store a new criterion and emit its signal, and the constructor wires those signals to
 * the proxy's invalidation, which runs filterAcceptsRow and lessThan again. Lookups by device walk
 * the proxy's own rows, so their answers follow the current filter and sort order.
 */
#include "capture/video_device_filter_proxy_model.h"

#include "utils.h"

namespace {

// Types not listed here, such as RGBFlagGenerator, sort after the listed ones.
const QList<int> typeOrder { VideoDeviceInfo::Region, VideoDeviceInfo::Extension, VideoDeviceInfo::Camera,
    VideoDeviceInfo::Screen, VideoDeviceInfo::Application, VideoDeviceInfo::FileSource, VideoDeviceInfo::BrokenDummy,
    VideoDeviceInfo::FrameInjectCaptureDevice };
const QList<int> positionOrder { CameraPosition::FrontFace, CameraPosition::BackFace };

// -1: left first, 1: right first, 0: the same place (also when neither is listed).
int compareByOrder(const QList<int>& order, int left, int right)
{
    const qsizetype l = order.indexOf(left);
    const qsizetype r = order.indexOf(right);
    if (l == r)
        return 0;
    // An unlisted value has index -1 and must lose to a listed one: Camera (2) against Screen (3)
    // gives -1, Invalid (-1) against Screen (3) gives 1.
    const bool leftFirst = l >= 0 && (r < 0 || l < r);
    return leftFirst ? -1 : 1;
}

} // namespace

VideoDeviceFilterProxyModel::VideoDeviceFilterProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    connect(
        this, &VideoDeviceFilterProxyModel::allowedTypesChanged, this, &VideoDeviceFilterProxyModel::invalidateFilter);
    connect(this, &VideoDeviceFilterProxyModel::allowedPositionsChanged, this,
        &VideoDeviceFilterProxyModel::invalidateFilter);
    // The mode affects order, not membership, so this needs the full invalidate, which sorts
    // again; invalidateFilter would only recheck which rows pass.
    connect(this, &VideoDeviceFilterProxyModel::sortingModeChanged, this, &VideoDeviceFilterProxyModel::invalidate);
}

void VideoDeviceFilterProxyModel::setAllowedTypes(const QList<int>& allowedTypes)
{
    if (allowedTypes == m_allowedTypes)
        return;
    m_allowedTypes = allowedTypes;
    emit allowedTypesChanged(m_allowedTypes);
}

void VideoDeviceFilterProxyModel::setAllowedPositions(const QList<int>& allowedPositions)
{
    if (allowedPositions == m_allowedPositions)
        return;
    m_allowedPositions = allowedPositions;
    emit allowedPositionsChanged();
}

void VideoDeviceFilterProxyModel::setSortingMode(SortingMode sortingMode)
{
    if (sortingMode == m_sortingMode)
        return;
    m_sortingMode = sortingMode;
    emit sortingModeChanged();
}

bool VideoDeviceFilterProxyModel::isValidDevice(VideoDeviceInfo* device) const
{
    // m_allowedTypes starts empty, so nothing passes until types are set. Devices without a camera
    // position count as Unspecified, which must therefore stay in the allowed positions for them
    // to pass.
    return device && m_allowedTypes.contains(int(device->type()))
        && m_allowedPositions.contains(int(device->position()));
}

bool VideoDeviceFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return isValidDevice(sourceModel()->data(index, Qt::DisplayRole).value<VideoDeviceInfo*>());
}

bool VideoDeviceFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* l = sourceModel()->data(left, Qt::DisplayRole).value<VideoDeviceInfo*>();
    const auto* r = sourceModel()->data(right, Qt::DisplayRole).value<VideoDeviceInfo*>();
    // Rows without a device go last; two of them compare equal, which keeps the ordering strict.
    if (!l || !r)
        return bool(l) && !r;
    if (const int byType = compareByOrder(typeOrder, int(l->type()), int(r->type())))
        return byType < 0;
    if (const int byPosition = compareByOrder(positionOrder, int(l->position()), int(r->position())))
        return byPosition < 0;
    // Equal names fall through to the index, as does the Index mode.
    if (m_sortingMode == Name) {
        if (const int byName = utils::localeAwareCompare(l->name(), r->name()))
            return byName < 0;
    }
    return l->index() < r->index();
}

VideoDeviceInfo* VideoDeviceFilterProxyModel::deviceAt(int row) const
{
    return data(index(row, 0), Qt::DisplayRole).value<VideoDeviceInfo*>();
}

VideoDeviceInfo* VideoDeviceFilterProxyModel::getFirstAvailable(VideoDeviceInfo* trySkipDevice) const
{
    for (int row = 0; row < rowCount(); ++row) {
        VideoDeviceInfo* device = deviceAt(row);
        if (device != trySkipDevice)
            return device;
    }
    // Reached with rows present only if they all hold the skipped device: for rows [A], skipping A
    // still returns A, while [A, B] returns B above.
    return rowCount() > 0 ? deviceAt(0) : nullptr;
}

int VideoDeviceFilterProxyModel::indexOf(VideoDeviceInfo* device) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (deviceAt(row) == device)
            return row;
    }
    return -1;
}
