#pragma once

namespace libkelo {

// Registers the meeting and toolbox types for QML and queued connections.
void registerMeetingsTypes();

} // namespace libkelo
