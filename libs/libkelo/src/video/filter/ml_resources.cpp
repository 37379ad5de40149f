#include "video/filter/ml_resources.h"

#include <QtCore/qglobal.h>

// Outside any namespace: the resource's init function is a global name.
int registerMLResources()
{
    Q_INIT_RESOURCE(ml_models);
    return 1;
}
