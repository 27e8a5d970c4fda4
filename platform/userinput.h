#pragma once
// Which events are the user's input: what long work on the GUI thread keeps from the windows it
// does not let act meanwhile.
#include <QEvent>

namespace platform {

bool IsUserInputEvent(QEvent::Type Type);

} // namespace platform
