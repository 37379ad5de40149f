/*
 * Passes a property's index and notify signal to the capture object in Qt's private engine data,
 * which records them for the running binding.
 */
#include "zentra_binding_capture.h"

#include <QMetaProperty>
#include <QObject>
#include <QQmlEngine>
#include <private/qmetaobject_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmljavascriptexpression_p.h>

namespace zentra {

void captureProperty(QQmlEngine* engine, QObject* object, const char* name)
{
    if (!engine || !object)
        return;
    QQmlPropertyCapture* capture = QQmlEnginePrivate::get(engine)->propertyCapture;
    // Null while nothing is being captured: the call then has no effect.
    if (!capture)
        return;
    const QMetaObject* metaObject = object->metaObject();
    const int index = metaObject->indexOfProperty(name);
    Q_ASSERT(index >= 0);
    if (index < 0)
        return;
    const QMetaProperty property = metaObject->property(index);
    // The capture expects Qt's signal numbering, which differs from the method index.
    capture->captureProperty(object, index, QMetaObjectPrivate::signalIndex(property.notifySignal()));
}

} // namespace zentra
