#pragma once
// The suite's modal message box: an icon by dialog type, the message as plain text and one to
// three fixed-size buttons with the caller's captions in a centred row, kept on top of all windows.
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace msgdlg {

constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 20;

// The glyph value that makes a button show its image whatever the style says.
constexpr std::int32_t GlyphAlways = -1;

// 1; 2 with a second caption; 3 with a second and a third. Blanks alone count as no caption.
int buttonCount(const QString &caption2, const QString &caption3);
int minimumFormWidth(int buttons);
int rowStart(int formWidth, int buttons);
// The modal result of button k (1-based) in a row of n buttons.
int resultOfButton(int buttons, int k);

} // namespace msgdlg

// The dialog form; runs its show handler when it is shown.
class TMsgDlgForm : public QDialog
{
    Q_OBJECT
public:
    explicit TMsgDlgForm(QWidget *parent = nullptr);

    std::function<void(QObject *)> OnShow;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};

class TMsgDlg
{
public:
    // DlgType: 0 warning, 1 error, 2 information, 3 confirmation, 4 custom (no icon).
    TMsgDlg(std::int32_t DlgType, const QString &Title, const QString &Text, const QString &Caption1,
            const QString &Caption2, const QString &Caption3, std::int32_t FocusButton, std::int32_t Glyph1,
            std::int32_t Glyph2, std::int32_t Glyph3);
    ~TMsgDlg();
    TMsgDlg(const TMsgDlg &) = delete;
    TMsgDlg &operator=(const TMsgDlg &) = delete;

    // Show handler for the form: gives the focus button the keyboard focus.
    void DialogShow(QObject *Sender);

    TMsgDlgForm *form() const { return m_form.get(); }
    QPushButton *button(int k) const;

    // Escape and the close box answer like the second button: "no".
    static constexpr int RejectResult = 2;

private:
    std::int32_t m_focusButton;
    std::array<QPointer<QPushButton>, 3> m_buttons;
    std::unique_ptr<TMsgDlgForm> m_form;
};
