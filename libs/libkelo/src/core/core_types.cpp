/*
 * Registers the core types with Qt in a single function, under the names by which QML and queued
 * connections look them up.
 */
#include "core/core_types.h"

#include "core/delayed_flag.h"
#include "core/dyn_settings.h"
#include "core/dyn_settings_map.h"
#include "core/file_list_model.h"
#include "core/id_collector.h"
#include "core/multi_selector.h"
#include "core/popout_window.h"
#include "core/qml_registration.h"
#include "core/ref_counter.h"
#include "core/setting.h"
#include "core/shutdown_reason.h"
#include "core/two_way_binding.h"

#include <QAbstractSocket>
#include <QMap>
#include <QSet>
#include <QVariantMap>

namespace libkelo {

// The names are plain strings, independent of the C++ class names: renaming a class leaves QML
// working, while changing a string breaks the QML that uses it.
void registerCoreTypes()
{
    qml::creatable<DynSettings>("DynSettings");
    qml::creatable<DynSettingsMap>("DynSettingsMap");
    qml::creatable<DynSettingsMapConfig>("DynSettingsMapConfig");
    qml::creatable<MultiSelector>("MultiSelector");
    qml::creatable<PopoutWindow>("PopoutWindow");
    qml::creatable<RefCounterScopedGuard>("RefCounterScopedGuard");
    qml::creatable<Setting>("Setting");
    qml::creatable<TwoWayBinding>("TwoWayBinding");
    qml::creatable<DelayedFlag>("DelayedFlag");
    qml::creatable<FileListModel>("FileListModel");
    qml::creatable<FileListProxyModel>("FileListProxyModel");
    qml::creatable<IdCollector>("IdCollector");
    // Registered as uncreatable, unlike its scoped guard above, so QML gets the type name but
    // cannot declare an instance.
    qml::uncreatable<RefCounter>("RefCounter");

    // Value types of queued connections and QML, and the short names that
    // signals and slots are written with.
    qml::metaType<ShutdownReason>("ShutdownReason");
    qml::alias<qulonglong>("WId");
    qml::alias<QVariantMap>("FieldMap");
    qml::alias<QMap<QString, QString>>("TagMap");
    qml::metaType<QSet<QString>>("QSet<QString>");
    // Enum names carry their class, since Qt compares argument types as text and a signature
    // spelled differently would not match.
    qml::metaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
    qml::metaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
}

} // namespace libkelo
