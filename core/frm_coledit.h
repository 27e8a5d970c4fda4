#pragma once
// The column cutter window, and the cut it applies to every drawn line.
#include <QByteArray>
#include <QWidget>
#include <QPointer>

class TColEdit_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TColEdit_Form(QWidget *parent = nullptr);
};

extern QPointer<TColEdit_Form> ColEdit_Form;

// The part of Line that the column cutter's settings keep. Until the cutter is built, every line
// passes whole.
QByteArray ApplyColumnCutter(const QByteArray &Line);
