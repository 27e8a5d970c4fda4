#include "filterbar.h"

#include "viewer/CButton.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolTip>

namespace xmlview {
namespace {

constexpr int buttonWidth = 28;
constexpr int buttonHeight = 20;

} // namespace

TFilterBar::TFilterBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FilterButton_Panel"));
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 1, 3, 1);
    layout->setSpacing(3);
    m_all = addButton(QStringLiteral("All_CoBu"), QStringLiteral("*"), QStringLiteral("Filter All"));
    m_result = addButton(QStringLiteral("Filter_CoBu"), QStringLiteral("R"), QStringLiteral("Filter Result"));
    connect(m_all, &TOwnControl::clicked, this, &TFilterBar::allClicked);
    connect(m_result, &TOwnControl::clicked, this, &TFilterBar::resultClicked);
    layout->addSpacing(6);
    for (int n = 0; n < FilterCount; ++n) {
        pagelyn::TColorButton *button =
            addButton(QStringLiteral("FilterCoBu%1").arg(n), QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0')), {});
        m_filters[std::size_t(n)] = button;
        connect(button, &TOwnControl::clicked, this, [this, n] { emit filterClicked(n); });
        connect(button, &TOwnControl::mouseUp, this, [this, n](Qt::MouseButton which) {
            if (which == Qt::RightButton)
                emit filterRightClicked(n);
        });
    }
    layout->addStretch(1);
    ShowFilterBar();
}

pagelyn::TColorButton *TFilterBar::addButton(const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new pagelyn::TColorButton(this);
    button->setObjectName(name);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->setFixedSize(buttonWidth, buttonHeight);
    button->ButtonMain()->SetbmShape(bsRoundRect);
    button->ButtonMain()->SetbmBorderLineWidth(2);
    button->ButtonMain()->SetbmBorderLineColor(Gray);
    layout()->addWidget(button);
    return button;
}

void TFilterBar::ShowState(const TFilterEntries &filters, bool filterWithinResult)
{
    m_all->ButtonMain()->SetbmBorderLineColor(AnyApplied(filters) ? Red : Lime);
    for (int n = 0; n < FilterCount; ++n) {
        const TFilterEntry &filter = filters[std::size_t(n)];
        pagelyn::TColorButton *button = m_filters[std::size_t(n)];
        button->ButtonMain()->SetbmBorderLineColor(!filter.Defined ? Gray : filter.Applied ? Lime : Red);
        button->SetHint(FilterHint(filter));
        button->setEnabled(true);
    }
    const bool available = DefinedCount(filters) >= 2;
    m_result->ButtonMain()->SetbmBorderLineColor(!available ? Gray : filterWithinResult ? Lime : Red);
    m_result->ButtonMain()->SetbmBkgndColor(available ? platform::fromQColor(QToolTip::palette().color(QPalette::ToolTipBase))
                                                      : ResultOffBackground);
}

void TFilterBar::ShowFilterBar()
{
    m_shown = true;
    show();
    setFixedHeight(ShownHeight);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->show();
    update();
}

void TFilterBar::HideFilterBar()
{
    m_shown = false;
    show(); // a line under the tool bar
    setFixedHeight(1);
    setFrameStyle(QFrame::NoFrame);
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->hide();
}

} // namespace xmlview
