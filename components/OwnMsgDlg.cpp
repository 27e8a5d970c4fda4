#include "OwnMsgDlg.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace msgdlg {

int buttonCount(const QString &caption2, const QString &caption3)
{
    if (caption2.trimmed().isEmpty())
        return 1;
    return caption3.trimmed().isEmpty() ? 2 : 3;
}

int minimumFormWidth(int buttons)
{
    return (buttons + 1) * ButtonGap + buttons * ButtonWidth;
}

int rowStart(int formWidth, int buttons)
{
    return (formWidth - buttons * ButtonWidth - (buttons - 1) * ButtonGap) / 2;
}

int resultOfButton(int buttons, int k)
{
    if (k < 1 || k > buttons)
        return 0;
    static constexpr int results[] = {1, 2, 7};
    return results[k - 1];
}

} // namespace msgdlg

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconTextGap = 12;
constexpr int kTextButtonGap = 16;

QStyle::StandardPixmap iconOfType(std::int32_t dlgType, bool &hasIcon)
{
    hasIcon = true;
    switch (dlgType) {
    case 0: return QStyle::SP_MessageBoxWarning;
    case 1: return QStyle::SP_MessageBoxCritical;
    case 2: return QStyle::SP_MessageBoxInformation;
    case 3: return QStyle::SP_MessageBoxQuestion;
    default: hasIcon = false; return QStyle::SP_CustomBase;
    }
}

// Buttons stand for OK, Cancel and No from left to right; these are their images.
constexpr QStyle::StandardPixmap kButtonImages[] = {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton,
                                                    QStyle::SP_DialogNoButton};

int maximumTextWidth()
{
    // Long messages wrap at half the screen, as the platform's message boxes do.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return std::max(200, screen->availableGeometry().width() / 2);
    return 400;
}

} // namespace

TMsgDlgForm::TMsgDlgForm(QWidget *parent) : QDialog(parent) {}

void TMsgDlgForm::reject()
{
    done(TMsgDlg::RejectResult);
}

void TMsgDlgForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (OnShow)
        OnShow(this);
}

TMsgDlg::TMsgDlg(std::int32_t DlgType, const QString &Title, const QString &Text, const QString &Caption1,
                 const QString &Caption2, const QString &Caption3, std::int32_t FocusButton, std::int32_t Glyph1,
                 std::int32_t Glyph2, std::int32_t Glyph3)
    : m_focusButton(FocusButton), m_form(std::make_unique<TMsgDlgForm>())
{
    using namespace msgdlg;
    const int n = buttonCount(Caption2, Caption3);
    QStyle *style = m_form->style();
    m_form->setWindowFlag(Qt::WindowStaysOnTopHint);
    m_form->setWindowTitle(Title);

    bool hasIcon = false;
    const QStyle::StandardPixmap iconKind = iconOfType(DlgType, hasIcon);
    int textLeft = kMargin;
    if (hasIcon) {
        auto *icon = new QLabel(m_form.get());
        icon->setObjectName(QStringLiteral("Image"));
        icon->setPixmap(style->standardIcon(iconKind, nullptr, m_form.get()).pixmap(kIconSize, kIconSize));
        icon->setGeometry(kMargin, kMargin, kIconSize, kIconSize);
        textLeft += kIconSize + kIconTextGap;
    }

    // Messages carry file names, patterns and plug-in output: never interpreted as markup.
    auto *message = new QLabel(m_form.get());
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setText(Text);
    const QSize textSize =
        message->fontMetrics()
            .boundingRect(QRect(0, 0, maximumTextWidth(), 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, Text)
            .size()
            .grownBy(QMargins(0, 0, 2, 0));
    message->setGeometry(textLeft, kMargin, textSize.width(), textSize.height());

    const int naturalWidth = textLeft + textSize.width() + kMargin;
    const int formWidth = std::max(naturalWidth, minimumFormWidth(n));
    const int buttonTop = kMargin + std::max(hasIcon ? kIconSize : 0, textSize.height()) + kTextButtonGap;

    const QString captions[] = {Caption1, Caption2, Caption3};
    const std::int32_t glyphs[] = {Glyph1, Glyph2, Glyph3};
    const bool styleShowsImages = style->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, m_form.get());
    int left = rowStart(formWidth, n);
    for (int k = 1; k <= n; ++k) {
        auto *button = new QPushButton(captions[k - 1], m_form.get());
        button->setObjectName(QStringLiteral("Button%1").arg(k));
        button->setGeometry(left, buttonTop, ButtonWidth, ButtonHeight);
        if (glyphs[k - 1] == GlyphAlways || styleShowsImages)
            button->setIcon(style->standardIcon(kButtonImages[k - 1], nullptr, button));
        const int result = resultOfButton(n, k);
        QObject::connect(button, &QPushButton::clicked, m_form.get(), [form = m_form.get(), result] { form->done(result); });
        m_buttons[k - 1] = button;
        left += ButtonWidth + ButtonGap;
    }
    m_form->setFixedSize(formWidth, buttonTop + ButtonHeight + kMargin);
}

TMsgDlg::~TMsgDlg() = default;

QPushButton *TMsgDlg::button(int k) const
{
    return k >= 1 && k <= 3 ? m_buttons[k - 1].data() : nullptr;
}

void TMsgDlg::DialogShow(QObject *)
{
    if (QPushButton *target = button(m_focusButton))
        target->setFocus(Qt::OtherFocusReason);
    else
        m_form->setFocus(Qt::OtherFocusReason); // keeps activation from picking a button by itself
}
