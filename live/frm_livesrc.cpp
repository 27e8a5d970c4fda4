#include "live/frm_livesrc.h"

QPointer<TLiveSrc_Form> LiveSrc_Form;

TLiveSrc_Form::TLiveSrc_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LiveSrc_Form"));
    setWindowTitle(QStringLiteral("Select Live-Source"));
}
