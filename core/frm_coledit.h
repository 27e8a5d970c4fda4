#pragma once
// The column cutter window: which columns of each line are shown.
#include <QWidget>
#include <QPointer>

class TColEdit_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TColEdit_Form(QWidget *parent = nullptr);
};

extern QPointer<TColEdit_Form> ColEdit_Form;
