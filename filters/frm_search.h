#pragma once
// The search window of the main grid and the filter result grid.
#include <QWidget>
#include <QPointer>

class TFltSearch_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TFltSearch_Form(QWidget *parent = nullptr);
};

extern QPointer<TFltSearch_Form> FltSearch_Form;
