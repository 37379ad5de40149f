// Whether the system screen-capture service (screens, regions and windows
// with their sound) can be used. Not on Linux: the desktop portal path is not
// built, so captures take the direct way.
#pragma once

bool screenCaptureServiceAvailable();
