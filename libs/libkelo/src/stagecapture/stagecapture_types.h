// The QML types of this folder: the capture's three elements in the
// application's module Corvane.Components.StageCapture.
#pragma once

namespace libkelo {

inline constexpr const char* stageCaptureUri = "Corvane.Components.StageCapture";

void registerStagecaptureTypes();

} // namespace libkelo
