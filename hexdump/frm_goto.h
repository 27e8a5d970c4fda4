#pragma once
// The go-to dialog: a position in hex or decimal, absolute or added to or taken from the
// cursor offset; it stays open and on top.
#include "hexdump/editpair.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include <functional>

namespace nibblet {

class TGoTo_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TGoTo_Form(QWidget *parent = nullptr);

    std::function<std::int64_t()> DataSize = [] { return std::int64_t(0); };
    // The main window's GoToPosition: the entered value and the two boxes.
    std::function<void(std::int64_t Value, bool Add, bool Sub)> OnGoTo;
    std::function<void()> OnValueNotCorrect;

    QLineEdit *Goto_Edit;
    QLineEdit *GotoDec_Edit;
    QCheckBox *Add_CB;
    QCheckBox *Sub_CB;
    QPushButton *BitBtn1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void GoTo();
    EditPair *m_pair;
};

} // namespace nibblet
