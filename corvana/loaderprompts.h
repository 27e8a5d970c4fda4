#pragma once
// The hooks through which the engine's loader asks the user and shows that it works: the
// program's message box and the wait window over the given anchor.
#include "engine/logloader.h"

#include <functional>

class QWidget;

TLogLoader::Hooks WindowLoaderHooks(QWidget *WaitAnchor, std::function<void()> ReleasingView = {});
