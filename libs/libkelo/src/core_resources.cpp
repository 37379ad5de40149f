#include "core_resources.h"

#include "audio/audio_resources.h"
#include "video/filter/ml_resources.h"

int initCoreLibraryResources()
{
    registerMLResources();
    registerAudioResources();
    return 1;
}
