#include "filters/stropt.h"

#include "sharedforms/datadefs.h"
#include "engine/configlists.h"
#include "engine/mainsettings.h"
#include "sharedforms/instancecaption.h"
#include "routines/shortenpath.h"
#include "filters/addpatternrows.h"
#include "filters/filterhost.h"
#include "filters/filterslots.h"
#include "filters/fltconfigfile.h"
#include "filters/fltconfigsave.h"
#include "filters/fr_filtersethead.h"
#include "filters/fr_setfilter.h"
#include "filters/frm_fltlist.h"
#include "filters/frm_savefltconfig.h"
#include "platform/virtualgrid.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TString_Form> String_Form;

namespace {

constexpr int kSlotsPerPage = 5;

QWidget *fixedPanel(const char *name, int height, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFixedHeight(height);
    return panel;
}

} // namespace

TString_Form::TString_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("String_Form"));
    setWindowTitle(QStringLiteral("Filter Configuration"));
    setFixedSize(548, 412);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Top_Panel = fixedPanel("Top_Panel", 25, this);
    const auto tool = [this](const char *name, QStyle::StandardPixmap icon, const QString &hint, int left) {
        auto *b = new QToolButton(Top_Panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setGeometry(left, 2, 23, 22);
        return b;
    };
    Open_TB = tool("Open_TB", QStyle::SP_DialogOpenButton, QStringLiteral("Load Filter Configuration"), 6);
    Save_TB = tool("Save_TB", QStyle::SP_FileIcon, QStringLiteral("New Filter Configuration"), 32);
    Reset_TB = tool("Reset_TB", QStyle::SP_DialogResetButton, QStringLiteral("Reset All Filter Configurations"), 58);
    column->addWidget(Top_Panel);

    Panel2 = fixedPanel("Panel2", 41, this);
    Panel2->setFont(QFont(QStringLiteral("Verdana"), 8));
    Label1 = new QLabel(QStringLiteral("Name"), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(6, 0, 100, 16);
    Name_Edit = new QLineEdit(Panel2);
    Name_Edit->setObjectName(QStringLiteral("Name_Edit"));
    QFont bold = Name_Edit->font();
    bold.setBold(true);
    Name_Edit->setFont(bold);
    Name_Edit->setGeometry(6, 16, 537, 23);
    column->addWidget(Panel2);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFixedHeight(300);
    QFont tabFont = PageControl1->tabBar()->font();
    tabFont.setBold(true);
    PageControl1->tabBar()->setFont(tabFont);
    column->addWidget(PageControl1);
    const QString pageCaptions[] = {QStringLiteral("Filter 1-5"), QStringLiteral("Filter 6-10"),
                                    QStringLiteral("Filter 11-15")};
    std::array<QWidget *, 3> pages {};
    for (int p = 0; p < 3; ++p) {
        pages[std::size_t(p)] = new QWidget(PageControl1);
        pages[std::size_t(p)]->setObjectName(QStringLiteral("TabSheet_") + QString::number(p + 1));
        PageControl1->addTab(pages[std::size_t(p)], pageCaptions[p]);
        auto *header = new THeader_Frame(pages[std::size_t(p)]);
        header->setObjectName(QStringLiteral("Header_Frame_") + QString::number(p + 1));
        header->move(0, 0);
        header->FitToPanel();
        Header_Frame[std::size_t(p)] = header;
    }
    for (int n = 1; n <= FilterSlotCount; ++n) {
        const int page = (n - 1) / kSlotsPerPage;
        auto *frame = new TFilter_Frame(pages[std::size_t(page)]);
        frame->setObjectName(QStringLiteral("FilterSetFrame_") + QString::number(n));
        frame->setProperty("Tag", n);
        frame->Filter_GB->setTitle(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        frame->SetConfig(FilterSlots[n]);
        frame->move(2, Header_Frame[0]->height() + 2 + ((n - 1) % kSlotsPerPage) * frame->height());
    }

    Bottom_Panel = fixedPanel("Bottom_Panel", 41, this);
    column->addStretch(1);
    column->addWidget(Bottom_Panel);
    Help_TB = new QToolButton(Bottom_Panel);
    Help_TB->setObjectName(QStringLiteral("Help_TB"));
    Help_TB->setText(QStringLiteral("?"));
    Help_TB->setFixedSize(32, 32);
    OK_Button = new QPushButton(QStringLiteral("OK"), Bottom_Panel);
    OK_Button->setObjectName(QStringLiteral("OK_Button"));
    OK_Button->setDefault(true);
    Cancel_Button = new QPushButton(QStringLiteral("Cancel"), Bottom_Panel);
    Cancel_Button->setObjectName(QStringLiteral("Cancel_Button"));
    for (QPushButton *b : {OK_Button, Cancel_Button}) {
        b->setFixedSize(100, 32);
        b->setAutoDefault(false);
    }
    // Help at 4, Cancel 8 pixels from the right edge, OK 4 pixels left of it.
    auto *buttons = new QHBoxLayout(Bottom_Panel);
    buttons->setContentsMargins(4, 0, 8, 0);
    buttons->setSpacing(4);
    buttons->addWidget(Help_TB);
    buttons->addStretch(1);
    buttons->addWidget(OK_Button);
    buttons->addWidget(Cancel_Button);

    connect(OK_Button, &QPushButton::clicked, this, &TString_Form::OK_ButtonClick);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    connect(Open_TB, &QToolButton::clicked, this, &TString_Form::Open_TBClick);
    connect(Save_TB, &QToolButton::clicked, this, &TString_Form::Save_TBClick);
    connect(Reset_TB, &QToolButton::clicked, this, &TString_Form::Reset_TBClick);
    connect(Help_TB, &QToolButton::clicked, this, [this] {
        if (m_host)
            m_host->ShowHelp(QStringLiteral("Help/index.html#2.3.3%20Filter%20Configuration"));
    });
}

TFilter_Frame *TString_Form::FilterSetFrame(int Slot) const
{
    return findChild<TFilter_Frame *>(QStringLiteral("FilterSetFrame_") + QString::number(Slot));
}

bool TString_Form::LoadFilterConfigXml(const QString &FileName)
{
    return ::LoadFilterConfigXml(FileName, FilterSlots);
}

bool TString_Form::SaveFilterConfigXml(const QString &FileName)
{
    return SaveFilterSlotsReported(FileName);
}

void TString_Form::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        ShowConfigName();
        UpdateCaption();
        ShowSlots();
        OK_Button->setFocus();
    }
    QDialog::showEvent(event);
}

void TString_Form::UpdateCaption()
{
    setWindowTitle(InstanceCaption(QStringLiteral("Filter Configuration <") + QFileInfo(IniSettings.FilterFn).fileName()
                                   + QLatin1Char('>')));
}

void TString_Form::ShowConfigName()
{
    const TFltFileListEntry *entry = FindFilterFileEntry(IniSettings.FilterFn);
    Name_Edit->setText(entry ? entry->sName : QString());
}

void TString_Form::ShowSlots()
{
    for (int n = 1; n <= FilterSlotCount; ++n)
        if (TFilter_Frame *frame = FilterSetFrame(n))
            frame->SetConfig(FilterSlots[n]);
}

bool TString_Form::StoreSlots(const QString &FileName)
{
    for (int n = 1; n <= FilterSlotCount; ++n) {
        if (TFilter_Frame *frame = FilterSetFrame(n))
            FilterSlots[n] = frame->Config();
        if (FilterSlots[n].sFilter.isEmpty())
            FilterSlots[n].bEnabled = false;
    }
    return SaveFilterConfigXml(FileName);
}

void TString_Form::ResetSlots()
{
    for (int n = 1; n <= FilterSlotCount; ++n) {
        TFilterConfig &slot = FilterSlots[n];
        slot.sFilter.clear();
        slot.bCase = slot.bNot = slot.bAddFilter = slot.bActive = slot.bEnabled = slot.bFixed = false;
        slot.iCount = 0;
        ClearAdditionalPatterns(slot);
        ApplyDefaultFilterColors(slot, n);
    }
    ShowSlots();
}

void TString_Form::OK_ButtonClick()
{
    // A failed write is reported; the slots are taken all the same.
    StoreSlots(IniSettings.FilterFn);
    if (platform::VirtualGrid *grid = m_host ? m_host->MainGrid() : nullptr)
        grid->viewport()->update();
    accept();
}

void TString_Form::Open_TBClick()
{
    if (FltList_Form && FltList_Form->exec() == QDialog::Accepted) {
        const TFltFileListEntry *chosen = FltList_Form->SelectedEntry();
        if (chosen && chosen->sFn != IniSettings.FilterFn) {
            const QString fileName = chosen->sFn;
            // A file that cannot be read is not taken up: the next OK would write over it.
            if (LoadFilterConfigXml(fileName)) {
                IniSettings.FilterFn = fileName;
                UpdateCaption();
                ShowSlots();
            } else {
                ReportFilterFileFailure(QStringLiteral("read"), fileName, QStringLiteral("not a filter configuration"));
            }
        }
    }
    ShowConfigName();
}

void TString_Form::Save_TBClick()
{
    if (!SaveFltConfig_Form)
        return;
    TSaveFltConfig_Form &save = *SaveFltConfig_Form;
    TFltFileListEntry *current = FindFilterFileEntry(IniSettings.FilterFn);
    save.Name_Edit->setText(Name_Edit->text());
    // The information is stored with the name, so the entry's own is offered to keep.
    save.Info_Memo->setPlainText(current ? current->sInfo : QString());
    save.File_Label->setText(ShortenPathToWidth(IniSettings.FilterFn, save.File_Label->fontMetrics(), 445));
    // Cancel abandons the whole command: nothing is stored, reset or made.
    if (save.exec() != QDialog::Accepted)
        return;
    if (current) {
        current->sName = save.Name_Edit->text();
        current->sInfo = save.Info_Memo->toPlainText();
    }
    StoreSlots(IniSettings.FilterFn);
    QString error;
    const TFltFileListEntry *fresh = AddFilterFileEntry(ConfigFolder, &error);
    if (!fresh) {
        ReportFilterFileFailure(QStringLiteral("create"), ConfigFolder + QStringLiteral("fltconfig_*.xml"), error);
        SaveFilterFileListReported();
        return;
    }
    ResetSlots();
    Name_Edit->clear();
    IniSettings.FilterFn = fresh->sFn;
    StoreSlots(IniSettings.FilterFn);
    UpdateCaption();
    ShowConfigName();
    SaveFilterFileListReported();
}

void TString_Form::Reset_TBClick()
{
    if (MsgDialog(3, QStringLiteral("Corvana"), QStringLiteral("All Filters will be resetted! Are you sure ?"),
                  QStringLiteral("Yes"), QStringLiteral("No"), QString(), 0, 0, 0, 1)
        == 1)
        ResetSlots();
}
