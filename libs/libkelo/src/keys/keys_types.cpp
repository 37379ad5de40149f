#include "keys/keys_types.h"

#include "core/qml_registration.h"
#include "keys/global_key_listener.h"
#include "keys/key_combination_listener.h"
#include "keys/key_recorder.h"

#include <QList>

namespace libkelo {

void registerKeysTypes()
{
    qml::creatable<KeyCombinationListener>("KeyCombinationListener");
    qml::creatable<KeyRecorder>("KeyRecorder");
    qml::uncreatable<GlobalKeyListener>("GlobalKeyListener");

    qml::metaType<Qt::Key>("Qt::Key");
    qml::metaType<QList<Qt::Key>>("QList<Qt::Key>");
}

} // namespace libkelo
