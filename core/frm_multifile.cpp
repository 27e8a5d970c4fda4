#include "core/frm_multifile.h"

QPointer<TMultiFile_Form> MultiFile_Form;

TMultiFile_Form::TMultiFile_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MultiFile_Form"));
    setWindowTitle(QStringLiteral("MultiFile_Form"));
}
