#include "audio/audio_resources.h"

#include <QtCore/qglobal.h>

// Outside any namespace: the resource's init function is a global name.
int registerAudioResources()
{
    Q_INIT_RESOURCE(audio_sounds);
    return 1;
}
