#include "capture/screen_capture_service.h"

bool screenCaptureServiceAvailable() { return false; }
