#include "audio/audio_device_proxy_model.h"

#include "audio/audio_device_model.h"

#include "flog.h"
#include "utils.h"

AudioDeviceProxyModel::AudioDeviceProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
}

void AudioDeviceProxyModel::setSourceModel(QAbstractItemModel* model)
{
    if (model && !qobject_cast<AudioDeviceModel*>(model)) {
        FLOG_ERROR << "AudioDeviceProxyModel only accepts AudioDeviceModel as source"
                   << flog::makeField("obj", static_cast<const QObject*>(this));
        return;
    }
    SortFilterProxyModelWithSize::setSourceModel(model);
}

bool AudioDeviceProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    auto* l = sourceModel()->data(left, Qt::DisplayRole).value<AudioDevice*>();
    auto* r = sourceModel()->data(right, Qt::DisplayRole).value<AudioDevice*>();
    if (!l || !r)
        return l != nullptr && r == nullptr;
    if (l->isDefault() != r->isDefault())
        return l->isDefault();
    return utils::localeAwareCompare(l->name(), r->name()) < 0;
}
