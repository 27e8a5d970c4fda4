#pragma once
// Brings the XML view's visible dialogs to the front, in a fixed order, whenever the application
// becomes active again, so that none is left behind another program's window.
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace xmlview {

class ActivationRaiser : public QObject
{
    Q_OBJECT

public:
    // The order in which the dialogs come to the front (the last one ends on top).
    enum Rank { FilterDefinition, LongNamePicker, SaveResult, Settings, Statistics };

    explicit ActivationRaiser(QObject *parent = nullptr);

    void add(Rank rank, QWidget *window);
    // Nothing is raised while suspended (the view is closing).
    void setSuspended(bool suspended) { m_suspended = suspended; }
    QList<QWidget *> windowsToRaise() const;
    void raiseVisible();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        Rank rank;
        QPointer<QWidget> window;
    };
    QList<Entry> m_windows;
    bool m_suspended = false;
};

} // namespace xmlview
