#pragma once
// The filter result window: the lines that the filter slots collected.
#include <QWidget>
#include <QPointer>

class TFilterResult_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TFilterResult_Form(QWidget *parent = nullptr);
};

extern QPointer<TFilterResult_Form> FilterResult_Form;
