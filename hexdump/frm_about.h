#pragma once
// The About box: the program's title and version, the processor it runs on with its measured
// clock, and the maker's links.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>

namespace nibblet {

class ClockMeasurement;

// A link label: navy and bold, orange and underlined under the mouse; a click opens its text.
class TMouseSensitiveLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TMouseSensitiveLabel(const QString &Text, QWidget *parent = nullptr);
    std::function<void(const QString &)> OnOpen;
    const QFont &NormalFont() const { return m_normal; }
    const QFont &HoverFont() const { return m_hover; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void UseLook(const QFont &Font, const QColor &Color);
    QFont m_normal;
    QFont m_hover;
};

class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutForm(QWidget *parent = nullptr);
    ~TAboutForm() override;

    // Opens a link or the help; the shell's open unless an owner takes it.
    std::function<void(const QString &)> OnOpen;
    std::function<void()> OnHelp;

    QLabel *Logo;
    QLabel *VersionLabel;
    QLabel *CPULabel;
    QPushButton *MoreInfo;
    TMouseSensitiveLabel *MailLink = nullptr;
    TMouseSensitiveLabel *UrlLink = nullptr;

    static constexpr int MeasureMs = 500;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BuildOnce();
    void FinishMeasurement();

    bool m_built = false;
    std::unique_ptr<ClockMeasurement> m_clock;
};

} // namespace nibblet
