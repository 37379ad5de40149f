// QML registration of the capture types.
#pragma once

namespace libkelo {

void registerCaptureTypes();

} // namespace libkelo
