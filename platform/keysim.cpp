#include "keysim.h"

namespace platform {

std::unique_ptr<KeyEventSink> createX11KeyEventSink(QString *whyNot)
{
    if (whyNot)
        *whyNot = QStringLiteral("not available");
    return nullptr;
}

} // namespace platform
