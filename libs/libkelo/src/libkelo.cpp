#include "libkelo.h"

#include "audio/audio_types.h"
#include "backend/backend_types.h"
#include "capture/capture_types.h"
#include "core/core_types.h"
#include "directory/directory_types.h"
#include "fileshare/fileshare_types.h"
#include "keys/keys_types.h"
#include "meetings/meetings_types.h"
#include "netcheck/netcheck_types.h"
#include "room/room_types.h"
#include "session/session_types.h"
#include "shell/shell_types.h"
#include "stage/stage_types.h"
#include "stagecapture/stagecapture_types.h"
#include "transport/transport_types.h"
#include "video/filter/filter_types.h"
#include "video/video_types.h"

namespace libkelo {

void registerAllTypes()
{
    // Once per process: a second call would register every name again.
    static const bool registered = [] {
        registerCoreTypes();
        registerShellTypes();
        registerKeysTypes();
        registerBackendTypes();
        registerNetcheckTypes();
        registerAudioTypes();
        registerTransportTypes();
        registerVideoTypes();
        registerFilterTypes();
        registerCaptureTypes();
        registerDirectoryTypes();
        registerRoomTypes();
        registerSessionTypes();
        registerMeetingsTypes();
        registerFileshareTypes();
        registerStageTypes();
        registerStagecaptureTypes();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace libkelo
