#include "live/frm_player.h"

QPointer<TPlayer_Form> Player_Form;

TPlayer_Form::TPlayer_Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Player_Form"));
    setWindowTitle(QStringLiteral("Player"));
}
