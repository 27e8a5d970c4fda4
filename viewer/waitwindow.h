#pragma once
// The viewer's wait window: a small window over the main window with a progress bar and a
// "Cancel" button, shown while long work runs on the GUI thread in steps. Between the steps the
// events run, so the windows repaint and the program answers a request to end; user input
// reaches only the wait window meanwhile, so no second command starts inside the work.
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace pagelyn {

class TWaitWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TWaitWindow(QWidget *Anchor);

    QLabel *Info_Label;
    QProgressBar *Wait_Gauge;
    QPushButton *Cancel_Button;

    bool Cancelled() const { return m_cancelled; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_cancelled = false;
};

struct WaitedWork
{
    // One step of the work; false once the work is done.
    std::function<bool()> step;
    // Progress in [0, 100].
    std::function<int()> percent;
};

// Runs Work's steps until it is done (true), or until the user cancels or Anchor's shown window
// closes (false). The wait window shows only once the work has taken ShowAfterMs.
bool RunBehindWaitWindow(QWidget *Anchor, const WaitedWork &Work, int ShowAfterMs = 300);

} // namespace pagelyn
