#include "filters/frm_fltapply.h"

#include "components/CButton.h"
#include "sharedforms/datadefs.h"
#include "sharedforms/instancecaption.h"
#include "routines/formplacement.h"
#include "filters/addpatternrows.h"
#include "filters/editselect.h"
#include "filters/filtercontrol.h"
#include "filters/filterhost.h"
#include "filters/filterslots.h"
#include "filters/filterwidgets.h"
#include "filters/frm_fltresult.h"
#include "platform/virtualgrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TFilterApply_Form> FilterApply_Form;

namespace {

constexpr int kDesignWidth = 457;
constexpr int kDesignHeight = 323;
constexpr int kStripHeight = 23;

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

void setColors(QWidget *widget, platform::ColorRef background, platform::ColorRef text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, platform::toQColor(background));
    palette.setColor(QPalette::WindowText, platform::toQColor(text));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetStatusPanel(QLabel *Panel, bool On)
{
    if (On)
        setColors(Panel, 0x80FF80, 0x800000);
    else
        setColors(Panel, 0xC0C0C0, 0x004000);
    Panel->setProperty("On", On);
}

QLabel *statusPanel(const char *name, const QString &text, QWidget *parent)
{
    auto *panel = new QLabel(text, parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setFixedSize(70, 22);
    return panel;
}

} // namespace

using filterwidgets::boldNavyRadio;

TFilterApply_Form::TFilterApply_Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FilterApply_Form"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana - Fast Filter Apply")));
    setFixedSize(kDesignWidth, kDesignHeight);
    ExpandedHeight = kDesignHeight;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The strip of slot buttons; it stays when the window folds, so the window unfolds from it.
    FiltBtn_Panel = new QWidget(this);
    FiltBtn_Panel->setObjectName(QStringLiteral("FiltBtn_Panel"));
    FiltBtn_Panel->setFixedHeight(kStripHeight);
    FiltBtn_Panel->setToolTip(QStringLiteral("Double click: fold or unfold"));
    FiltBtn_Panel->installEventFilter(this);
    column->addWidget(FiltBtn_Panel);
    m_slotGroup = new QButtonGroup(this);
    m_slotGroup->setExclusive(true);
    QFont slotFont(QStringLiteral("Tahoma"), 7);
    slotFont.setBold(true);
    for (int n = 1; n <= FilterSlotCount; ++n) {
        auto *button = new QToolButton(FiltBtn_Panel);
        button->setObjectName(QStringLiteral("FltBtn_") + QString::number(n));
        button->setProperty("Tag", n);
        button->setText(twoDigits(n));
        button->setFont(slotFont);
        button->setCheckable(true);
        button->setGeometry(2 + 28 * (n - 1), 2, 24, 20);
        m_slotGroup->addButton(button, n);
        connect(button, &QToolButton::clicked, this, [this, n] { FltBtnClick(n); });
        FltBtn[std::size_t(n - 1)] = button;
    }
    Fold_TB = new QToolButton(FiltBtn_Panel);
    Fold_TB->setObjectName(QStringLiteral("Fold_TB"));
    Fold_TB->setToolTip(QStringLiteral("Fold / Unfold"));
    Fold_TB->setArrowType(Qt::UpArrow);
    Fold_TB->setAutoRaise(true);
    Fold_TB->setGeometry(kDesignWidth - 24, 2, 20, 20);
    connect(Fold_TB, &QToolButton::clicked, this, [this] { ToggleCollapse(false); });

    m_body = new QWidget(this);
    column->addWidget(m_body, 1);
    auto *grid = new QGridLayout(m_body);
    grid->setContentsMargins(6, 4, 6, 0);
    grid->setVerticalSpacing(3);

    auto *lamps = new QHBoxLayout;
    Filter_Panel = statusPanel("Filter_Panel", QStringLiteral("Filter-01"), m_body);
    Filter_Panel->setFixedWidth(100);
    QFont bold = Filter_Panel->font();
    bold.setBold(true);
    Filter_Panel->setFont(bold);
    Enabled_Panel = statusPanel("Enabled_Panel", QStringLiteral("Enabled"), m_body);
    Active_Panel = statusPanel("Active_Panel", QStringLiteral("Active"), m_body);
    Fix_Panel = statusPanel("Fix_Panel", QStringLiteral("Fixed"), m_body);
    lamps->addWidget(Filter_Panel);
    lamps->addStretch(1);
    lamps->addWidget(Enabled_Panel);
    lamps->addWidget(Active_Panel);
    lamps->addWidget(Fix_Panel);
    grid->addLayout(lamps, 0, 0, 1, 4);

    const auto heading = [this, bold](const QString &text) {
        auto *label = new QLabel(text, m_body);
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    grid->addWidget(heading(QStringLiteral("NOT")), 1, 2);
    grid->addWidget(heading(QStringLiteral("A/a")), 1, 3);
    Filter_Edit = new QLineEdit(m_body);
    Filter_Edit->setObjectName(QStringLiteral("Filter_Edit"));
    SelectAllOnEnter(Filter_Edit);
    FltNot_CB = new QCheckBox(m_body);
    FltNot_CB->setObjectName(QStringLiteral("FltNot_CB"));
    FltCase_CB = new QCheckBox(m_body);
    FltCase_CB->setObjectName(QStringLiteral("FltCase_CB"));
    grid->addWidget(Filter_Edit, 2, 0, 1, 2);
    grid->addWidget(FltNot_CB, 2, 2, Qt::AlignCenter);
    grid->addWidget(FltCase_CB, 2, 3, Qt::AlignCenter);

    auto *joins = new QHBoxLayout;
    And_RB = boldNavyRadio("And_RB", QStringLiteral("AND"), m_body);
    Or_RB = boldNavyRadio("Or_RB", QStringLiteral("OR"), m_body);
    auto *mainJoin = new QButtonGroup(this);
    mainJoin->addButton(And_RB);
    mainJoin->addButton(Or_RB);
    And_RB->setChecked(true);
    Enable_CB = new QCheckBox(QStringLiteral("Activate"), m_body);
    Enable_CB->setObjectName(QStringLiteral("Enable_CB"));
    joins->addWidget(And_RB);
    joins->addWidget(Or_RB);
    joins->addStretch(1);
    joins->addWidget(Enable_CB);
    grid->addLayout(joins, 3, 0, 1, 4);
    Rows = new TAddPatternRows(m_body, grid, 4);

    auto *bottom = new QWidget(m_body);
    bottom->setObjectName(QStringLiteral("Bottom_Panel"));
    bottom->setFixedHeight(36);
    // Room the rows do not take goes above the buttons.
    grid->setRowStretch(10, 1);
    grid->addWidget(bottom, 11, 0, 1, 4);
    Help_TB = new QToolButton(bottom);
    Help_TB->setObjectName(QStringLiteral("Help_TB"));
    Help_TB->setText(QStringLiteral("?"));
    Help_TB->setFixedSize(26, 26);
    const auto button = [bottom](const char *name, const QString &text, const QString &hint) {
        auto *b = new QPushButton(text, bottom);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setFixedSize(70, 26);
        b->setAutoDefault(false);
        return b;
    };
    Reset_Button = button("Reset_Button", QStringLiteral("Reset"), QStringLiteral("Reset Filter"));
    Update_BitBtn = button("Update_BitBtn", QStringLiteral("Update"), QStringLiteral("Update Filter-Config"));
    OK_Button = button("OK_Button", QStringLiteral("Apply"), QStringLiteral("Apply Current Filter"));
    OK_Button->setDefault(true);
    Cancel_Button = button("Cancel_Button", QStringLiteral("Close"), QStringLiteral("Close"));
    // Help at 4, Reset and Update 4 pixels after it; Close 8 pixels from the right edge, Apply
    // 4 pixels left of it.
    auto *buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(4, 0, 8, 0);
    buttons->setSpacing(4);
    for (QWidget *w : {static_cast<QWidget *>(Help_TB), static_cast<QWidget *>(Reset_Button),
                       static_cast<QWidget *>(Update_BitBtn)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(OK_Button);
    buttons->addWidget(Cancel_Button);

    Status_Timer = new QTimer(this);
    Status_Timer->setInterval(1000);
    connect(Status_Timer, &QTimer::timeout, this, &TFilterApply_Form::UpdateStatusPanels);
    connect(Enable_CB, &QCheckBox::toggled, this, &TFilterApply_Form::EnablePatternControls);
    connect(OK_Button, &QPushButton::clicked, this, &TFilterApply_Form::OK_ButtonClick);
    connect(Update_BitBtn, &QPushButton::clicked, this, &TFilterApply_Form::Update_BitBtnClick);
    connect(Reset_Button, &QPushButton::clicked, this, &TFilterApply_Form::Reset_ButtonClick);
    connect(Cancel_Button, &QPushButton::clicked, this, &QWidget::close);
    connect(Help_TB, &QToolButton::clicked, this, [this] {
        if (m_host)
            m_host->ShowHelp(QStringLiteral("Help/index.html#2.3.4 Fast Filter Configuration"));
    });
    // Apply is the default button and Close the cancel button: this is a tool window, not a
    // dialog, so Return in an edit and Escape are handled here.
    connect(Filter_Edit, &QLineEdit::returnPressed, OK_Button, &QPushButton::click);
    for (QLineEdit *edit : Rows->Add_Edit)
        connect(edit, &QLineEdit::returnPressed, OK_Button, &QPushButton::click);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, Cancel_Button, &QPushButton::click);
    for (QLabel *lamp : {Enabled_Panel, Active_Panel, Fix_Panel})
        SetStatusPanel(lamp, false);
}

void TFilterApply_Form::SetHost(TFilterHost *Host, TFilterControl *Control)
{
    m_host = Host;
    m_control = Control;
}

QString TFilterApply_Form::positionName() const
{
    return QStringLiteral("filter_apply_") + QString::number(GetInstanceNo());
}

// ---- Folding ----

bool TFilterApply_Form::IsCollapsed() const
{
    return height() <= FiltBtn_Panel->height();
}

void TFilterApply_Form::ToggleCollapse(bool Restore)
{
    const bool unfold = Restore || IsCollapsed();
    if (!unfold)
        ExpandedHeight = height();
    m_body->setVisible(unfold);
    setFixedHeight(unfold ? ExpandedHeight : FiltBtn_Panel->height());
    Fold_TB->setArrowType(unfold ? Qt::UpArrow : Qt::DownArrow);
}

bool TFilterApply_Form::eventFilter(QObject *watched, QEvent *event)
{
    // A window manager keeps caption double clicks to itself: the strip folds the window.
    if (watched == FiltBtn_Panel && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        ToggleCollapse(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- One slot in the controls ----

int TFilterApply_Form::GetSelectedSlot() const
{
    for (QToolButton *button : FltBtn)
        if (button->isChecked())
            return button->property("Tag").toInt();
    return 1;
}

void TFilterApply_Form::LoadSlot(int Slot)
{
    const TFilterConfig &slot = FilterSlots[Slot];
    Filter_Edit->setText(slot.sFilter);
    FltCase_CB->setChecked(slot.bCase);
    FltNot_CB->setChecked(slot.bNot);
    Enable_CB->setChecked(slot.bAddFilter);
    EnablePatternControls(slot.bAddFilter);
    And_RB->setChecked(slot.bAddFilterAnd);
    Or_RB->setChecked(!slot.bAddFilterAnd);
    Rows->Show(slot);
    setColors(Filter_Panel, slot.BkgndColor, slot.FontColor);
    Filter_Panel->setText(QStringLiteral("Filter-") + twoDigits(Slot));
    UpdateStatusPanels();
}

void TFilterApply_Form::WriteBackSlot(int Slot) const
{
    TFilterConfig &slot = FilterSlots[Slot];
    slot.sFilter = Filter_Edit->text();
    slot.bCase = FltCase_CB->isChecked();
    slot.bNot = FltNot_CB->isChecked();
    slot.bAddFilter = Enable_CB->isChecked();
    slot.bAddFilterAnd = And_RB->isChecked();
    Rows->Write(slot);
}

void TFilterApply_Form::UpdateStatusPanels()
{
    const TFilterConfig &slot = FilterSlots[GetSelectedSlot()];
    SetStatusPanel(Enabled_Panel, slot.bEnabled);
    SetStatusPanel(Active_Panel, slot.bActive);
    SetStatusPanel(Fix_Panel, slot.bFixed);
}

void TFilterApply_Form::EnablePatternControls(bool Active)
{
    Rows->EnablePatternControls(Active);
}

void TFilterApply_Form::FltBtnClick(int Slot)
{
    LoadSlot(Slot);
    UpdateStatusPanels();
}

// ---- Showing and closing ----

void TFilterApply_Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFilterApply_Form::FormShow()
{
    int left = 30, top = 30;
    if (QWidget *main = m_host ? m_host->HostWindow() : nullptr) {
        left = main->x() + 30;
        top = main->y() + 30;
    }
    RestoreFormPos(positionName(), left, top);
    move(left, top);
    LoadSlot(1);
    Cancel_Button->setFocus();
    Status_Timer->start();
    int first = 0;
    for (int n = 1; n <= FilterSlotCount; ++n) {
        QToolButton *button = FltBtn[std::size_t(n - 1)];
        const TFilterConfig &slot = FilterSlots[n];
        button->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid #808080; }"
                                             "QToolButton:checked { border: 2px solid #000080; }"
                                             "QToolButton:disabled { color: #808080; }")
                                  .arg(platform::toQColor(slot.BkgndColor).name(),
                                       platform::toQColor(slot.FontColor).name()));
        button->setEnabled(!slot.bFixed);
        if (!slot.bFixed && first == 0)
            first = n;
    }
    if (first != 0) {
        FltBtn[std::size_t(first - 1)]->setChecked(true);
        LoadSlot(first);
    } else {
        // Every slot is frozen: no button stays down, so the actions name slot 1, the slot the
        // controls show, and refuse it as frozen.
        m_slotGroup->setExclusive(false);
        for (QToolButton *button : FltBtn)
            button->setChecked(false);
        m_slotGroup->setExclusive(true);
    }
    EnablePatternControls(Enable_CB->isChecked());
}

void TFilterApply_Form::closeEvent(QCloseEvent *event)
{
    if (isMinimized()) {
        showNormal();
        if (m_host)
            m_host->SetFastFilterButtonDown(true);
        event->ignore();
        return;
    }
    Status_Timer->stop();
    SaveFormPos(positionName(), x(), y());
    if (m_host)
        m_host->SetFastFilterButtonDown(false);
    repaintGrids();
    // The next showing opens unfolded.
    ToggleCollapse(true);
    event->accept();
}

void TFilterApply_Form::repaintGrids()
{
    if (FilterResult_Form)
        FilterResult_Form->RepaintGrid();
    if (platform::VirtualGrid *grid = m_host ? m_host->MainGrid() : nullptr)
        grid->viewport()->update();
}

// ---- Apply, Update and Reset ----

bool TFilterApply_Form::slotEditable(int Slot)
{
    // The slot may have been frozen since the window showed (search-result mode switched on).
    const bool frozen = FilterSlots[Slot].bFixed;
    FltBtn[std::size_t(Slot - 1)]->setEnabled(!frozen);
    UpdateStatusPanels();
    return !frozen;
}

void TFilterApply_Form::setMainButtonHint(int Slot)
{
    if (TMyColorButton *button = m_host ? m_host->SlotButton(Slot) : nullptr)
        button->SetHint(FormatFilterSlotText(Slot));
}

void TFilterApply_Form::OK_ButtonClick()
{
    const int n = GetSelectedSlot();
    if (!slotEditable(n) || Filter_Edit->text().isEmpty())
        return;
    ShowWaitForm(1, m_host ? m_host->HostWindow() : nullptr);
    WriteBackSlot(n);
    if (m_control)
        m_control->RemoveSlotFromResult(n);
    if (FilterResult_Form) {
        // The grid's rows follow the list it shows, which is the search result in that mode.
        FilterResult_Form->SyncRowCount();
        FilterResult_Form->UpdateFilterResultStatus();
    }
    HideWaitForm();
    if (m_control)
        m_control->ReapplyFilterSlot(n);
    setMainButtonHint(n);
    UpdateStatusPanels();
}

void TFilterApply_Form::Update_BitBtnClick()
{
    const int n = GetSelectedSlot();
    if (!slotEditable(n))
        return;
    if (Filter_Edit->text().isEmpty())
        clearControls();
    FilterSlots[n].bEnabled = !Filter_Edit->text().isEmpty();
    UpdateStatusPanels();
    WriteBackSlot(n);
    repaintGrids();
    if (m_host)
        m_host->SaveFilterConfiguration();
    setMainButtonHint(n);
}

void TFilterApply_Form::Reset_ButtonClick()
{
    const int n = GetSelectedSlot();
    if (!slotEditable(n))
        return;
    clearControls();
}

void TFilterApply_Form::clearControls()
{
    const int n = GetSelectedSlot();
    TMyColorButton *mainButton = m_host ? m_host->SlotButton(n) : nullptr;
    if (mainButton && mainButton->ButtonSub()->bpDown()) {
        mainButton->ResetState();
        if (m_control)
            m_control->Sel_CBClick(n);
        FilterSlots[n].iCount = 0;
        m_host->RefreshFilterButtons();
    }
    FltCase_CB->setChecked(false);
    FltNot_CB->setChecked(false);
    Enable_CB->setChecked(false);
    And_RB->setChecked(true);
    Rows->Clear();
    UpdateStatusPanels();
}
