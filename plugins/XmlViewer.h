#pragma once
// One result window of the built-in viewer: a result viewer frame filling the window. Escape
// closes it; closing takes it out of the open result-window list and keeps its bounds and the
// frame's splitter positions for the next one.
#include <QRect>
#include <QWidget>

#include <functional>

class TXmlViewer_Frame;

class TXmlViewerForm : public QWidget
{
    Q_OBJECT
public:
    explicit TXmlViewerForm(QWidget *owner = nullptr);
    ~TXmlViewerForm() override;

    TXmlViewer_Frame *Frame() const { return m_frame; }
    // Called when the window closes, before it is freed.
    std::function<void(TXmlViewerForm *)> OnClosed;
    // The display mode the window is placed by (1 cascades the windows).
    int DisplayMode = 0;

    static QString BoundsName();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TXmlViewer_Frame *m_frame = nullptr;
};

// Where the next cascaded window goes: 200 + 20 k, 300 + 20 k, k counting up; a window that would
// reach past the desktop goes to (10, 10) and the count starts again.
QPoint CascadePosition(int &K, QSize WindowSize, QSize Desktop);
// The cascade count of the program's result windows.
extern int ResultWindowCascade;
