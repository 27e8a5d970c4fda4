#include "corvana/frm_addrepl.h"

QPointer<TAdd_Repl_Dialog> Add_Repl_Dialog;

TAdd_Repl_Dialog::TAdd_Repl_Dialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Add_Repl_Dialog"));
    setWindowTitle(QStringLiteral("Add / Replace"));
}
