#include "libkelo.h"

#include "delayed_flag.h"
#include "dyn_settings.h"
#include "dyn_settings_map.h"
#include "file_list_model.h"
#include "id_collector.h"
#include "key_combination_listener.h"
#include "key_recorder.h"
#include "multi_selector.h"
#include "popout_window.h"
#include "ref_counter.h"
#include "setting.h"
#include "two_way_binding.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QtQml/qqml.h>

namespace libkelo {

namespace {

    const QString sharedUncreatableReason = QStringLiteral("Provided by the dark side");

    template <class T> void creatable(const char* name)
    {
        qmlRegisterType<T>(qmlUri, qmlVersionMajor, qmlVersionMinor, name);
    }

    template <class T> void uncreatable(const char* name)
    {
        qmlRegisterUncreatableType<T>(qmlUri, qmlVersionMajor, qmlVersionMinor, name, sharedUncreatableReason);
    }

} // namespace

const QString& uncreatableReason() { return sharedUncreatableReason; }

void registerAllTypes()
{
    // Creatable types.
    creatable<DynSettings>("DynSettings");
    creatable<DynSettingsMap>("DynSettingsMap");
    creatable<DynSettingsMapConfig>("DynSettingsMapConfig");
    creatable<KeyCombinationListener>("KeyCombinationListener");
    creatable<KeyRecorder>("KeyRecorder");
    creatable<MultiSelector>("MultiSelector");
    creatable<PopoutWindow>("PopoutWindow");
    creatable<RefCounterScopedGuard>("RefCounterScopedGuard");
    creatable<Setting>("Setting");
    creatable<TwoWayBinding>("TwoWayBinding");
    creatable<DelayedFlag>("DelayedFlag");
    creatable<FileListModel>("FileListModel");
    creatable<FileListProxyModel>("FileListProxyModel");
    creatable<IdCollector>("IdCollector");

    // Types QML may use but not create.
    uncreatable<RefCounter>("RefCounter");

    // Value types of queued connections and QML.
    qRegisterMetaType<QSet<QString>>("QSet<QString>");
    qRegisterMetaType<Qt::Key>("Qt::Key");
    qRegisterMetaType<QList<Qt::Key>>("QList<Qt::Key>");
}

} // namespace libkelo
