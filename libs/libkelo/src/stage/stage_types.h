// The QML types of this folder.
#pragma once

namespace libkelo {

void registerStageTypes();

} // namespace libkelo
