#pragma once

namespace libkelo {

// The background filter's types for QML and queued connections.
void registerFilterTypes();

} // namespace libkelo
