#pragma once
// The licence text window, opened from the about window.
#include <QDialog>
#include <QPointer>

#include <optional>

class QPlainTextEdit;
class QPushButton;
class QWidget;

class TLicense_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TLicense_Form(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QWidget *Bottom_Panel;
    QPushButton *OK_BitBtn;

    // Where "license-readme.txt" is looked for; the "License" folder beside the program by default.
    QString LicenseFolder;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern QPointer<TLicense_Form> License_Form;

// The text of a licence file, or nothing when it cannot be read.
std::optional<QString> ReadLicenseText(const QString &FileName);
