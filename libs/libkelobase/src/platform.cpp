#include "platform.h"

void platformFatalMessageHook()
{
    // Nothing to add on Linux: the record already reached every output.
}
