#pragma once
// The viewer's licence window: the text of "license.txt" beside the program.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace pagelyn {

class TLicense_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TLicense_Form(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QWidget *Bottom_Panel;
    QPushButton *OK_Btn;

    // The licence file; "license.txt" in the program's folder by default.
    QString LicenseFile;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pagelyn
