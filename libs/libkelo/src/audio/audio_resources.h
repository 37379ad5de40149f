// The audio folder's built-in files (the loudspeaker test sound). A static
// build must register them once at start; a shared one does it when loaded.
#pragma once

int registerAudioResources();
