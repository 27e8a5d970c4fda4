#pragma once
// The busy state of the XML view during bulk work (loading, expanding, the XML text): the view is
// disabled, and its window keeps its place and size until the work is done.
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace xmlview {

// Views that are busy now, program-wide.
int busyViewCount();

class ViewBusyState : public QObject
{
    Q_OBJECT

public:
    // The wait after the work, with the event loop running, in which the view repaints.
    static constexpr int settleMilliseconds = 200;

    explicit ViewBusyState(QWidget *view);

    // Bulk work may run inside other bulk work: only the outermost end leaves the busy state.
    void begin();
    // Enables the view, then lets events other than user input run for the settle time.
    void end();
    bool isBusy() const { return m_depth > 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepWindowGeometry();

    QWidget *m_view;
    QPointer<QWidget> m_window;
    QRect m_windowGeometry;
    int m_depth = 0;
};

} // namespace xmlview
