/*
 * Registers VideoAutoGrid under its own name through the qml helper.
 */
#include "stage/stage_types.h"

#include "core/qml_registration.h"
#include "stage/video_auto_grid.h"

namespace libkelo {

void registerStageTypes() { qml::creatable<VideoAutoGrid>("VideoAutoGrid"); }

} // namespace libkelo
