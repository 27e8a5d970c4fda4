#pragma once
// Asks whether pasted text is added to the view or replaces it.
#include <QDialog>
#include <QPointer>

class TAdd_Repl_Dialog : public QDialog
{
    Q_OBJECT
public:
    explicit TAdd_Repl_Dialog(QWidget *parent = nullptr);
};

extern QPointer<TAdd_Repl_Dialog> Add_Repl_Dialog;
