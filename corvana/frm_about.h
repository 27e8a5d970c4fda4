#pragma once
// The about window: title, version, the licence notes beside the program and the maker's
// addresses, which open in the mail program or the browser.
#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QUrl;

class TAbout_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TAbout_Form(QWidget *parent = nullptr);

    QLabel *Shape1;
    QLabel *Shape2;
    QLabel *LogoImage;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *VersionLabel;
    QPushButton *License_Btn;
    QPlainTextEdit *Mpl_Memo;
    QLabel *MailLabel;
    QLabel *URLLabel;
    QPushButton *BitBtn1;
    QLabel *CopyRight_Label;

    // Where "mpl-readme.txt" is looked for; the "License" folder beside the program by default.
    QString LicenseFolder;
    // Opens mail and web addresses; the desktop's handler by default.
    std::function<void(const QUrl &)> OpenUrl;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void License_BtnClick();
};

extern QPointer<TAbout_Form> About_Form;
