#pragma once
// The fast filter window: edits and applies one slot at a time.
#include <QWidget>
#include <QPointer>

class TFilterApply_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TFilterApply_Form(QWidget *parent = nullptr);
};

extern QPointer<TFilterApply_Form> FilterApply_Form;
