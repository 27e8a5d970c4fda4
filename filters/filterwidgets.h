#pragma once
// Small controls the filter windows share: the bold navy choice buttons and the bottom strip with
// "?" at the left and OK and Cancel at the right.
#include <QString>

class QPushButton;
class QRadioButton;
class QWidget;

namespace filterwidgets {

QRadioButton *boldNavyRadio(const char *name, const QString &text, QWidget *parent);

struct HelpOkCancelStrip
{
    QWidget *Panel;
    QPushButton *Help;
    QPushButton *OK;
    QPushButton *Cancel;
};

// A strip 44 pixels high and Width wide at the bottom of a window FormHeight high; OK is the
// default button, both are ButtonWidth x 28.
HelpOkCancelStrip makeHelpOkCancelStrip(QWidget *parent, int width, int formHeight, int buttonWidth);

} // namespace filterwidgets
