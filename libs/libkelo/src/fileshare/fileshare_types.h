#pragma once

namespace libkelo {

// Registers the file-sharing types for QML and queued connections.
void registerFileshareTypes();

} // namespace libkelo
