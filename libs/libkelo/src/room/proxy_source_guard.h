// Qt swaps an empty model in for a proxy's destroyed source without telling
// the proxy's views, so they keep rows that no longer exist. A proxy that
// watches its source this way drops it instead, through its own source
// setter, with the reset that views follow.
#pragma once

#include <QAbstractProxyModel>
#include <QMetaObject>

// Connects |source|'s destruction to |proxy|->setSourceModel(nullptr). The
// proxy disconnects the result when it takes another source.
inline QMetaObject::Connection dropSourceWhenDestroyed(QAbstractProxyModel* proxy, QAbstractItemModel* source)
{
    if (!source)
        return {};
    return QObject::connect(source, &QObject::destroyed, proxy, [proxy] { proxy->setSourceModel(nullptr); });
}
