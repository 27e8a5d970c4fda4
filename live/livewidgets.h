#pragma once
// The tool bar pieces the recorder and the player windows share: their 56 x 26 command buttons
// and 16 x 16 state lamps.
#include "components/LedLabel.h"

#include <QString>

class QToolButton;
class QWidget;

namespace livewidgets {

QToolButton *MakeButton(QWidget *Parent, const char *Name, const QString &Text, const QString &Hint,
                        bool Toggle = false);
TLedLabel *MakeLed(QWidget *Parent, const char *Name, ledlabel::TColorLed Color, const QString &Hint);

} // namespace livewidgets
