#include "plugins/frm_directdecode.h"

QPointer<TDirectDecode_Form> DirectDecode_Form;

TDirectDecode_Form::TDirectDecode_Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DirectDecode_Form"));
    setWindowTitle(QStringLiteral("Corvana - Direct Decoder"));
}
