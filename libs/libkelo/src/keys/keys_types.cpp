#include "keys/keys_types.h"

#include "core/qml_registration.h"
#include "keys/key_combination_listener.h"
#include "keys/key_recorder.h"

#include <QList>
#include <QMetaType>

namespace libkelo {

void registerKeysTypes()
{
    qml::creatable<KeyCombinationListener>("KeyCombinationListener");
    qml::creatable<KeyRecorder>("KeyRecorder");

    qRegisterMetaType<Qt::Key>("Qt::Key");
    qRegisterMetaType<QList<Qt::Key>>("QList<Qt::Key>");
}

} // namespace libkelo
