// The background filter's resource tree ":/ml_models": the segmentation
// models and the template of the user's image-processing script.
#pragma once

// Registers the tree with Qt's resource system and returns 1. The tree also
// registers itself when the program is loaded; registering it again is harmless.
int registerMLResources();
