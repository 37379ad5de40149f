#include "shell/kelo_state_debug_tool.h"

KeloStateDebugTool::KeloStateDebugTool(QObject* parent)
    : QObject(parent)
{
}

KeloStateDebugTool::~KeloStateDebugTool() = default;
