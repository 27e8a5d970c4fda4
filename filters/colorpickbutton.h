#pragma once
// A button that shows a colour and lets the user pick another. Only a user's pick signals: a
// colour set by the program never does, so an owner that copies a record into its controls
// gets no change events on the way.
#include "platform/colorref.h"

#include <QToolButton>

class TColorPickButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TColorPickButton(QWidget *parent = nullptr);
    platform::ColorRef Color() const { return m_color; }
    // Shows Value; signals nothing.
    void SetColor(platform::ColorRef Value);

Q_SIGNALS:
    // The user picked Color in the colour dialog (also when it equals the shown colour).
    void ColorChanged(platform::ColorRef Color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void pick();
    platform::ColorRef m_color = 0;
};
