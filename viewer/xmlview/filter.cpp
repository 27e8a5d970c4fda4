#include "filter.h"

#include "filterfile.h"
#include "filtername.h"
#include "xmlviewhelp.h"

#include "components/OwnMsgDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace xmlview {
namespace {

const QColor maroon(0x80, 0x00, 0x00);
const QColor navy(0x00, 0x00, 0x80);
const QColor green(0x00, 0x80, 0x00);
const QString fileFilter = QStringLiteral("Filter Ini (Filter*.ini);;All (*.*)");
constexpr int confirmationType = 3;
constexpr int filterHelpContext = 1022;

QString pickFile(QWidget *parent, bool save, const QString &current)
{
    if (save) {
        // The dialog asks before it overwrites a file.
        return QFileDialog::getSaveFileName(parent, {}, current, fileFilter);
    }
    return QFileDialog::getOpenFileName(parent, {}, current, fileFilter);
}

} // namespace

TOwnerDrawnTabs::TOwnerDrawnTabs(bool centred, QWidget *parent) : QTabBar(parent), m_centred(centred) {}

void TOwnerDrawnTabs::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const QFontMetrics metrics(font());
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_TabBarTab, option);
        const QRect r = tabRect(i);
        const int x = m_centred ? r.left() + (r.width() - metrics.horizontalAdvance(caption)) / 2
                                : r.left() + (i == currentIndex() ? 8 : 5);
        painter.setPen(tabTextColor(i));
        painter.drawText(QPoint(x, r.top() + 2 + metrics.ascent()), caption);
    }
}

TFilter_Form::TFilter_Form(TFilterEntries &filters, const QString &defaultFolder, QWidget *parent)
    : QDialog(parent), m_filters(filters), m_fileName(QDir(defaultFolder).filePath(QStringLiteral("filter.ini")))
{
    setObjectName(QStringLiteral("Filter_Form"));
    setWindowTitle(QStringLiteral("Filter Definition"));
    resize(520, 380);
    ChooseFile = [this](bool save, const QString &current) { return pickFile(this, save, current); };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    const auto addTool = [&](const char *name, const char *hint, void (TFilter_Form::*handler)()) {
        QAction *item = toolBar->addAction(QLatin1String(hint));
        item->setObjectName(QLatin1String(name));
        item->setToolTip(QLatin1String(hint));
        connect(item, &QAction::triggered, this, handler);
    };
    addTool("Open_TB", "Load Filter", &TFilter_Form::Open_TBClick);
    addTool("Save_TB", "Save Filter", &TFilter_Form::Save_TBClick);
    toolBar->addSeparator();
    addTool("LongName_TB", "Parameter Longname", &TFilter_Form::LongName_TBClick);
    toolBar->addSeparator();
    addTool("Clear_TB", "Reset All", &TFilter_Form::Clear_TBClick);
    layout->addWidget(toolBar);

    Filter_TabControl = new TOwnerDrawnTabs(false, this);
    Filter_TabControl->setObjectName(QStringLiteral("Filter_TabControl"));
    Filter_TabControl->setExpanding(false);
    Filter_TabControl->setUsesScrollButtons(false);
    for (int n = 1; n <= FilterCount; ++n)
        Filter_TabControl->addTab(QStringLiteral("Filter %1").arg(n, 2, 10, QLatin1Char('0')));
    layout->addWidget(Filter_TabControl);

    Add_TabControl = new TOwnerDrawnTabs(true, this);
    Add_TabControl->setObjectName(QStringLiteral("Add_TabControl"));
    Add_TabControl->setShape(QTabBar::RoundedNorth);
    Add_TabControl->setDrawBase(false);
    Add_TabControl->setExpanding(false);
    for (const char *caption : {"Param", "Value", "Description"})
        Add_TabControl->addTab(QLatin1String(caption));
    layout->addWidget(Add_TabControl);

    auto *editRow = new QHBoxLayout;
    Filter_Edit = new QLineEdit(this);
    Filter_Edit->setObjectName(QStringLiteral("Filter_Edit"));
    Filter_Edit->setMaxLength(TFilterRow::MaxText);
    editRow->addWidget(Filter_Edit, 1);
    notFilter_CB = new QCheckBox(QStringLiteral("Not Filter"), this);
    notFilter_CB->setObjectName(QStringLiteral("notFilter_CB"));
    editRow->addWidget(notFilter_CB);
    layout->addLayout(editRow);

    Check_ComboBox = new QComboBox(this);
    Check_ComboBox->setObjectName(QStringLiteral("Check_ComboBox"));
    Check_ComboBox->addItems({QStringLiteral("Parameter or Value"), QStringLiteral("Parameter and Value"),
                              QStringLiteral("Parameter = Value")});
    Check_ComboBox->setEnabled(false);
    layout->addWidget(Check_ComboBox);

    Definition_LB = new QTreeWidget(this);
    Definition_LB->setObjectName(QStringLiteral("Definition_LB"));
    Definition_LB->setColumnCount(2);
    Definition_LB->setHeaderLabels({QStringLiteral("Row"), QStringLiteral("Condition")});
    Definition_LB->setRootIsDecorated(false);
    Definition_LB->setColumnWidth(0, 150);
    for (const char *caption : {"Parameter", "Value", "Description"}) {
        auto *item = new QTreeWidgetItem(Definition_LB, {QLatin1String(caption), QString()});
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    layout->addWidget(Definition_LB, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const char *caption : {"OK", "Cancel", "Help"}) {
        auto *button = new QPushButton(QLatin1String(caption), this);
        button->setObjectName(QLatin1String(caption) + QStringLiteral("_Button"));
        button->setFixedSize(75, 25);
        buttons->addWidget(button);
        if (QLatin1String(caption) == QLatin1String("Help"))
            connect(button, &QPushButton::clicked, this, [this] { ShowXmlViewHelp(filterHelpContext, this); });
        else
            connect(button, &QPushButton::clicked, this, &QDialog::accept); // every edit is made already
    }
    layout->addLayout(buttons);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { ShowXmlViewHelp(filterHelpContext, this); });

    connect(Filter_TabControl, &QTabBar::currentChanged, this, &TFilter_Form::ShowFilter);
    connect(Add_TabControl, &QTabBar::currentChanged, this, &TFilter_Form::ShowRow);
    connect(Filter_Edit, &QLineEdit::textChanged, this, &TFilter_Form::EditChanged);
    connect(notFilter_CB, &QCheckBox::toggled, this, [this](bool on) {
        if (TFilterRow *row = CurrentRow(); row && !m_showing) {
            row->NotFlag = on;
            RefreshDefinitionList();
        }
    });
    connect(Check_ComboBox, &QComboBox::activated, this, [this](int index) { Current().Link = index; });
    connect(Definition_LB, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        Add_TabControl->setCurrentIndex(Definition_LB->indexOfTopLevelItem(item));
        ShowRow();
    });
    connect(Definition_LB, &QTreeWidget::itemDoubleClicked, this, &TFilter_Form::RefreshDefinitionList);
}

QAction *TFilter_Form::action(const char *name) const
{
    return findChild<QAction *>(QLatin1String(name));
}

TFilterEntry &TFilter_Form::Current()
{
    return m_filters[std::size_t(std::clamp(Filter_TabControl->currentIndex(), 0, FilterCount - 1))];
}

TFilterRow *TFilter_Form::CurrentRow()
{
    TFilterEntry &filter = Current();
    const int row = Add_TabControl->currentIndex();
    return row >= 0 && row < int(filter.Rows.size()) ? &filter.Rows[std::size_t(row)] : nullptr;
}

void TFilter_Form::AddRow(const QString &caption)
{
    Add_TabControl->addTab(caption.left(TFilterRow::MaxCaption));
    auto *item = new QTreeWidgetItem(Definition_LB, {caption, QString()});
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
}

void TFilter_Form::RemoveExtraRows()
{
    while (Add_TabControl->count() > TFilterEntry::FirstExtraRow)
        Add_TabControl->removeTab(Add_TabControl->count() - 1);
    while (Definition_LB->topLevelItemCount() > TFilterEntry::FirstExtraRow)
        delete Definition_LB->takeTopLevelItem(Definition_LB->topLevelItemCount() - 1);
}

void TFilter_Form::showEvent(QShowEvent *event)
{
    if (SelectedFilter < 0 || SelectedFilter >= FilterCount)
        SelectedFilter = 0;
    Filter_TabControl->setCurrentIndex(SelectedFilter);
    Add_TabControl->setCurrentIndex(0);
    ShowFilter();
    QDialog::showEvent(event);
}

void TFilter_Form::ShowFilter()
{
    Current().UpdateDefined();
    ShowRow();
    RefreshDefinitionList();
}

void TFilter_Form::ShowRow()
{
    const TFilterRow *row = CurrentRow();
    m_showing = true;
    Filter_Edit->setText(row ? row->Text : QString());
    Filter_Edit->setToolTip(Filter_Edit->text());
    notFilter_CB->setChecked(row && row->NotFlag);
    Check_ComboBox->setCurrentIndex(std::clamp<int>(Current().Link, 0, 2));
    m_showing = false;
    UpdateCheckCombo();
    action("LongName_TB")->setEnabled(Add_TabControl->currentIndex() == TFilterEntry::ParamRow);
    RefreshTabColours();
    Filter_Edit->setFocus();
}

void TFilter_Form::UpdateCheckCombo()
{
    const TFilterEntry &filter = Current();
    Check_ComboBox->setEnabled(filter.HasText(TFilterEntry::ParamRow) && filter.HasText(TFilterEntry::ValueRow));
}

void TFilter_Form::EditChanged(const QString &text)
{
    TFilterRow *row = CurrentRow();
    if (!row || m_showing)
        return;
    row->SetText(text);
    Current().UpdateDefined();
    UpdateCheckCombo();
    Filter_Edit->setToolTip(text);
    RefreshTabColours();
    RefreshDefinitionList();
}

void TFilter_Form::RefreshDefinitionList()
{
    const TFilterEntry &filter = Current();
    for (int k = 0; k < Definition_LB->topLevelItemCount(); ++k) {
        QTreeWidgetItem *item = Definition_LB->topLevelItem(k);
        const TFilterRow *row = k < int(filter.Rows.size()) ? &filter.Rows[std::size_t(k)] : nullptr;
        const bool used = row && !row->Text.isEmpty();
        item->setCheckState(0, used ? Qt::Checked : Qt::Unchecked);
        item->setText(1, !used ? QString() : row->NotFlag ? QStringLiteral("[NOT] ") + row->Text : row->Text);
    }
}

void TFilter_Form::RefreshTabColours()
{
    for (int n = 0; n < FilterCount; ++n) {
        const bool selected = n == Filter_TabControl->currentIndex();
        Filter_TabControl->setTabTextColor(n, m_filters[std::size_t(n)].Defined ? maroon : selected ? green : navy);
    }
    const TFilterEntry &filter = Current();
    for (int k = 0; k < Add_TabControl->count(); ++k) {
        const bool selected = k == Add_TabControl->currentIndex();
        Add_TabControl->setTabTextColor(k, filter.HasText(k) ? maroon : selected ? green : navy);
    }
}

bool TFilter_Form::Confirm(const QString &text, const QString &yes, const QString &no)
{
    TMsgDlg question(confirmationType, QStringLiteral("Confirmation"), text, yes, no, QString(), 1, 0, 0, 0);
    return question.form()->exec() == msgdlg::resultOfButton(2, 1);
}

void TFilter_Form::ShowError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, this);
    box.exec();
}

bool TFilter_Form::LoadFilterFile(bool Report)
{
    QString why;
    if (!xmlview::LoadFilterFile(m_fileName, m_filters, &why)) {
        if (Report)
            ShowError(QStringLiteral("Filter file could not be loaded !\n\n") + why);
        return false;
    }
    if (!m_fileName.isEmpty())
        setWindowTitle(FilterFileCaption(m_fileName));
    return true;
}

bool TFilter_Form::SaveFilterFile()
{
    QString why;
    if (xmlview::SaveFilterFile(m_fileName, m_filters, &why))
        return true;
    ShowError(QStringLiteral("Filter file could not be saved !\n\n") + why);
    return false;
}

void TFilter_Form::ResetFilters()
{
    xmlview::ResetFilters(m_filters);
}

void TFilter_Form::Open_TBClick()
{
    if (DefinedCount(m_filters) > 0 && Confirm(QStringLiteral("Do you want to save the defined filters ?"),
                                               QStringLiteral("Yes"), QStringLiteral("No")))
        Save_TBClick();
    const QString chosen = ChooseFile(false, m_fileName);
    if (chosen.isEmpty())
        return;
    const QString previous = m_fileName;
    m_fileName = chosen;
    if (!LoadFilterFile(true))
        m_fileName = previous;
    Filter_TabControl->setCurrentIndex(0);
    ShowFilter();
}

void TFilter_Form::Save_TBClick()
{
    const QString chosen = ChooseFile(true, m_fileName);
    if (chosen.isEmpty())
        return;
    m_fileName = WithIniExtension(chosen);
    SaveFilterFile();
}

void TFilter_Form::Clear_TBClick()
{
    if (Confirm(QStringLiteral("All defined filters will be cleared ! Are you sure ?"), QStringLiteral("OK"),
                QStringLiteral("Cancel")))
        ResetFilters();
    Filter_TabControl->setCurrentIndex(0);
    const int selected = Definition_LB->indexOfTopLevelItem(Definition_LB->currentItem());
    Add_TabControl->setCurrentIndex(selected < 0 ? 0 : selected);
    ShowFilter();
}

void TFilter_Form::LongName_TBClick()
{
    if (!LongNamePicker)
        return;
    if (LongNamePicker->exec() == QDialog::Accepted && !LongNamePicker->Result().isEmpty())
        Filter_Edit->setText(LongNamePicker->Result());
}

} // namespace xmlview
