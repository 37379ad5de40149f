/*
 * Holds the fuzzer's start options unchanged after construction; a negative action count is stored
 * as 0, so -5 asks for no run, and a compile-time switch decides availableInThisBuild().
 */
#include "shell/kelo_state_debug_tool.h"

#include <algorithm>

KeloStateDebugTool::KeloStateDebugTool(QObject* parent)
    : QObject(parent)
{
}

KeloStateDebugTool::KeloStateDebugTool(int uiFuzzerActionCount, bool uiFuzzerQuitAfterCompletion, QObject* parent)
    : QObject(parent)
    , m_uiFuzzerActionCount(std::max(0, uiFuzzerActionCount))
    , m_uiFuzzerQuitAfterCompletion(uiFuzzerQuitAfterCompletion)
{
}

KeloStateDebugTool::~KeloStateDebugTool() = default;

bool KeloStateDebugTool::availableInThisBuild()
{
#ifdef CORVANE_DEVELOPER_TOOLS
    return true;
#else
    return false;
#endif
}
