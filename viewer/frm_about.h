#pragma once
// The viewer's About box: shadowed title, version, credits, the maker's notice and addresses
// (opened in the mail program or the browser), and the button to the licence window.
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QUrl;

namespace pagelyn {

class TLicense_Form;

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
    QWidget *Credits_Panel;
    QLabel *CreditsLabel;
    QLabel *CopyRight_Label;
    QLabel *MailLabel;
    QLabel *URLLabel;
    QPushButton *BitBtn1;
    TLicense_Form *License_Form;

    // Opens mail and web addresses; the desktop's handler by default.
    std::function<void(const QUrl &)> OpenUrl;

    static const QString ContactAddress;
    static const QString WebAddress;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pagelyn
