// The QML types and queued-connection value types of this folder.
#pragma once

namespace libkelo {

void registerRoomTypes();

} // namespace libkelo
