#include "core/frm_coledit.h"

#include "core/instancecaption.h"

QPointer<TColEdit_Form> ColEdit_Form;

TColEdit_Form::TColEdit_Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ColEdit_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana - Column Cutter")));
}

QByteArray ApplyColumnCutter(const QByteArray &Line)
{
    return Line;
}
