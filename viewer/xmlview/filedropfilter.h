#pragma once
// Lets the widgets it watches take files dropped from a file manager and hands their URLs on.
#include <QList>
#include <QObject>
#include <QUrl>

class QWidget;

namespace xmlview {

class FileDropFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QWidget *widget);

signals:
    void filesDropped(const QList<QUrl> &urls);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace xmlview
