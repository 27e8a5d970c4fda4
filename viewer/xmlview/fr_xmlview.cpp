#include "fr_xmlview.h"

#include "filedropfilter.h"
#include "filterbar.h"
#include "filter.h"
#include "filtercontrol.h"
#include "filtername.h"
#include "mainset.h"
#include "resulttreedelegate.h"
#include "resulttreestyle.h"
#include "xmlviewbusy.h"
#include "xmlviewhelp.h"
#include "xmlviewsearch.h"
#include "xmlviewmenu.h"
#include "xmlviewprint.h"
#include "xmlviewrollup.h"
#include "xmlviewoutput.h"
#include "xmlviewtools.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace xmlview {
namespace {

const QColor navy(0x00, 0x00, 0x80);
const QColor cream(0xFF, 0xFB, 0xF0);

struct ButtonSpec
{
    const char *name;
    const char *hint;
    bool checkable;
};

// The tool bar in its order; an empty name is a group separator.
const ButtonSpec buttons[] = {
    {"Open_TB", "Open File", false},        {"Save_TB", "Save File", false},
    {"Print_TB", "Print", false},           {"", "", false},
    {"XML_TB", "XML Text", true},           {"Web_TB", "Web-Display", true},
    {"Tree_TB", "Tree-View", true},         {"", "", false},
    {"Input_TB", "Show Input Data", true},  {"AddInfo_TB", "Show Additional Info", true},
    {"Value_TB", "Show Value", true},       {"", "", false},
    {"Expand_TB", "Expand All", false},     {"Collapse_TB", "Collapse All", false},
    {"ExpNode_TB", "Expand Node", false},   {"CollNode_TB", "Collapse Node", false},
    {"", "", false},                        {"PrvMes_TB", "Previous Message", false},
    {"Back_TB", "Previous Node", false},    {"Fore_TB", "Next Node", false},
    {"NxtMsg_TB", "Next Message", false},   {"GoNumber_TB", "Goto Message", false},
    {"", "", false},                        {"Search_TB", "Search", false},
    {"GoMark_TB", "Goto Next Mark", false}, {"Filter_TB", "Filter", false},
    {"", "", false},                        {"Statistic_TB", "Statistics", false},
    {"Config_TB", "Settings", false},       {"", "", false},
    {"Help_TB", "Help", false},
};

} // namespace

TXmlView_Frame::TXmlView_Frame(QString dataFolder, QWidget *parent)
    : QWidget(parent), m_dataFolder(std::move(dataFolder)), m_model(new ResultTreeModel(this))
{
    setObjectName(QStringLiteral("XmlView_Frame"));
    setMinimumSize(600, 350);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MainToolBar = new QToolBar(this);
    MainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    MainToolBar->setFixedHeight(31);
    buildToolBar();
    layout->addWidget(MainToolBar);

    VST = new QTreeView(this);
    VST->setObjectName(QStringLiteral("VST"));
    VST->setModel(m_model);
    VST->setUniformRowHeights(true);
    VST->setSelectionBehavior(QAbstractItemView::SelectRows);
    VST->setAllColumnsShowFocus(true);
    VST->setMinimumHeight(100);
    VST->setExpandsOnDoubleClick(true);
    QPalette palette = VST->palette();
    palette.setColor(QPalette::Base, cream);
    palette.setColor(QPalette::Text, navy);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, navy);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    VST->setPalette(palette);
    QHeaderView *header = VST->header();
    header->setSectionsMovable(true);
    header->setFixedHeight(20);
    QFont headerFont(QStringLiteral("Arial"));
    headerFont.setBold(true);
    header->setFont(headerFont);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    m_model->setImages({style()->standardIcon(QStyle::SP_DirOpenIcon), style()->standardIcon(QStyle::SP_DirClosedIcon),
                        style()->standardIcon(QStyle::SP_FileIcon)});
    // However a row gets expanded (a click, a key, a step into it), none deeper than the view can
    // lay out stays so.
    connect(VST, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        const bool deepResult = m_model->tree().isLoaded()
                                && m_model->tree().document().maxDepth() > std::size_t(ResultTreeModel::MaxShownDepth);
        if (deepResult && m_model->depthOf(index) >= ResultTreeModel::MaxShownDepth)
            VST->collapse(index);
    });
    m_model->setExpandedTest([this](const QModelIndex &index) { return VST->isExpanded(index.sibling(index.row(), 0)); });
    layout->addWidget(VST, 1);

    XML_Memo = new QPlainTextEdit(this);
    XML_Memo->setObjectName(QStringLiteral("XML_Memo"));
    XML_Memo->setReadOnly(true);
    XML_Memo->setFont(QFont(QStringLiteral("Courier New")));
    XML_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    XML_Memo->hide();
    layout->addWidget(XML_Memo, 1);

    buildHeaderMenu();
    connect(header, &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint &at) { VSTMenu->popup(VST->header()->mapToGlobal(at)); });
    m_busy = new ViewBusyState(this);
    m_activationRaiser = new ActivationRaiser(this);
    setUpTreeLooks();
    buildMainMenu();
    acceptDroppedFiles();
    applyDesignedColumnWidths();
    ApplyFontSize();
}

QAction *TXmlView_Frame::addButton(const QString &name, const QString &hint, bool checkable)
{
    auto *action = MainToolBar->addAction(hint);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setCheckable(checkable);
    m_actions.insert(name, action);
    return action;
}

void TXmlView_Frame::buildToolBar()
{
    for (const ButtonSpec &spec : buttons) {
        if (!*spec.name)
            m_groupSeparators.append(MainToolBar->addSeparator());
        else
            addButton(QLatin1String(spec.name), QLatin1String(spec.hint), spec.checkable);
    }
    action(QStringLiteral("GoMark_TB"))->setEnabled(false);
    action(QStringLiteral("Tree_TB"))->setChecked(true);
    const auto wire = [this](const char *name, void (TXmlView_Frame::*handler)()) {
        connect(action(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    wire("Expand_TB", &TXmlView_Frame::Expand_TBClick);
    wire("Collapse_TB", &TXmlView_Frame::Collapse_TBClick);
    wire("ExpNode_TB", &TXmlView_Frame::ExpNode_TBClick);
    wire("CollNode_TB", &TXmlView_Frame::CollNode_TBClick);
    wire("NxtMsg_TB", &TXmlView_Frame::NxtMsg_TBClick);
    wire("PrvMes_TB", &TXmlView_Frame::PrvMes_TBClick);
    wire("Fore_TB", &TXmlView_Frame::Fore_TBClick);
    wire("Back_TB", &TXmlView_Frame::Back_TBClick);
    wire("Tree_TB", &TXmlView_Frame::Tree_TBClick);
    wire("XML_TB", &TXmlView_Frame::XML_TBClick);
    wire("Config_TB", &TXmlView_Frame::Config_TBClick);
    wire("Help_TB", &TXmlView_Frame::Help_TBClick);
    wire("Open_TB", &TXmlView_Frame::Open_TBClick);
    wire("Print_TB", &TXmlView_Frame::Print_TBClick);
}

void TXmlView_Frame::buildHeaderMenu()
{
    VSTMenu = new QMenu(this);
    VSTMenu->setObjectName(QStringLiteral("VSTMenu"));
    struct Item
    {
        const char *caption;
        bool XmlViewSettings::*setting;
    };
    for (const Item item : {Item{"No.", &XmlViewSettings::No}, Item{"Pos", &XmlViewSettings::Pos},
                            Item{"Length", &XmlViewSettings::Len}, Item{"Description", &XmlViewSettings::Description}}) {
        QAction *entry = VSTMenu->addAction(QLatin1String(item.caption));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, setting = item.setting](bool checked) {
            m_settings.*setting = checked;
            ApplyColumnSettings();
        });
        m_columnItems.append(entry);
    }
    VSTMenu->addSeparator();
}

void TXmlView_Frame::SetupXmlView(int mode)
{
    static const QStringList all{"Open_TB", "Save_TB", "XML_TB", "Web_TB", "Input_TB", "AddInfo_TB", "Value_TB",
                                 "GoNumber_TB", "Statistic_TB", "Config_TB", "Help_TB"};
    QStringList shown;
    switch (mode) {
    case 1:
        shown = {"Save_TB", "Input_TB", "AddInfo_TB", "Value_TB", "Config_TB", "Help_TB"};
        break;
    case 2:
    case 3:
        break;
    default:
        shown = {"Save_TB", "XML_TB", "Value_TB", "Config_TB", "Help_TB"};
        break;
    }
    MainToolBar->setVisible(mode != 2 && mode != 3);
    mainMenu()->setVisible(mode != 2 && mode != 3);
    for (const QString &name : all)
        action(name)->setVisible(shown.contains(name));
    action(QStringLiteral("Tree_TB"))->setVisible(shown.contains("XML_TB") || shown.contains("Web_TB"));
    // The separators after the file, display and tool-window groups go with their groups.
    const auto anyShown = [&shown](std::initializer_list<const char *> names) {
        return std::any_of(names.begin(), names.end(), [&shown](const char *n) { return shown.contains(QLatin1String(n)); });
    };
    m_groupSeparators[0]->setVisible(anyShown({"Open_TB", "Save_TB"}));
    m_groupSeparators[1]->setVisible(anyShown({"XML_TB", "Web_TB"}));
    m_groupSeparators[2]->setVisible(anyShown({"Input_TB", "AddInfo_TB", "Value_TB"}));
    m_decoderResultMode = mode == 1;
    CreateViewWindows();
    m_tools->setValueToolBarShown(mode != 3);
    m_settings.IniInput = m_settings.IniInfo = m_settings.IniValue = m_settings.IniDisp = true;
    VST->header()->moveSection(VST->header()->visualIndex(NumberColumn), 0);
}

void TXmlView_Frame::CreateViewWindows()
{
    if (!m_tools)
        m_tools = new XmlViewToolWindows(this);
    m_tools->CreateViewWindows(m_decoderResultMode);
    if (!m_outputs)
        m_outputs = new XmlViewOutputs(this);
    m_outputs->CreateViewWindows();
    if (!m_settingsDialog) {
        m_settingsDialog = new TMainSetting_Form(m_settings, m_dataFolder, this);
        raiseOnActivation(ActivationRaiser::Settings, m_settingsDialog);
    }
    if (!m_search) {
        m_search = new XmlViewSearch(*this);
        connect(m_search, &XmlViewSearch::treeClickRequested, this, &TXmlView_Frame::VSTClick);
    }
    if (!m_filterControl) {
        m_filterControl = new XmlViewFilterControl(*m_model, VST, m_dataFolder, this);
        static_cast<QVBoxLayout *>(layout())->insertWidget(layout()->indexOf(MainToolBar) + 1, m_filterControl->FilterBar());
        m_filterControl->DocumentLoaded = [this] { return m_documentLoaded; };
        m_filterControl->FilterBarShown = [this](bool shown) {
            if (QAction *item = action(QStringLiteral("mi_FilterBar")))
                item->setChecked(shown);
        };
        connect(action(QStringLiteral("Filter_TB")), &QAction::triggered, this, &TXmlView_Frame::pmiFilterClick);
        // The item has toggled its own check by the time it triggers.
        connect(action(QStringLiteral("mi_FilterBar")), &QAction::triggered, this, &TXmlView_Frame::SetFilterBarVisible);
        raiseOnActivation(ActivationRaiser::FilterDefinition, m_filterControl->FilterDialog());
        raiseOnActivation(ActivationRaiser::LongNamePicker, m_filterControl->LongNamePicker());
    }
    m_filterControl->RemoveExtraColumnRows();
    m_search->UseLongNamePicker(m_filterControl->LongNamePicker());
    LoadXmlViewIni(iniFileName(), m_settings);
    SetDocumentLoaded(false);
    ApplyColumnSettings();
}

void TXmlView_Frame::showError(const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, this);
    box.exec();
}

bool TXmlView_Frame::LoadResultFile(const QString &fileName)
{
    if (m_outputs)
        m_outputs->LoadStarted();
    m_fileName = fileName;
    BeginBusy();
    MarksChanged(false);
    RemoveExtraColumns();
    SetDocumentLoaded(false);
    BuildOptions options;
    options.decoderResultMode = m_decoderResultMode;
    options.root = m_settings.Root;
    options.iniTree = m_settings.IniTree;
    options.iniThreshold = m_settings.IniThreshold;
    LoadError error;
    const bool loaded = m_model->load(fileName, options, &error);
    EndBusy();
    bringToFront();
    if (!loaded) {
        // Say why, in the parser's words and with the line, so the file can be mended.
        QString text = QStringLiteral(" Result could not be loaded !");
        if (!error.message.isEmpty())
            text += QStringLiteral("\n\n") + error.message
                    + (error.line > 0 ? QStringLiteral(" (line %1)").arg(error.line) : QString());
        showError(QStringLiteral("Error"), text);
        return false;
    }
    ApplyFontSize();
    SetDocumentLoaded(true);
    // A new model resets the header; the number column goes first again.
    VST->header()->moveSection(VST->header()->visualIndex(NumberColumn), 0);
    applyDesignedColumnWidths();
    ApplyColumnSettings();
    BuildExtraColumns();
    if (m_filterControl) {
        m_filterControl->ResultBuilt();
        if (m_model->tree().allPopulated())
            m_filterControl->AutoLoadFilterFile(m_settings.IniFilter, m_settings.FilterFile);
    }
    if (m_model->tree().hadFieldFault())
        showError(QStringLiteral("General Error"), QStringLiteral("Fatal Initialization Error !"));
    if (m_outputs)
        m_outputs->ResultLoaded();
    if (m_tools)
        m_tools->ResultLoaded();
    return true;
}

void TXmlView_Frame::SetDocumentLoaded(bool on)
{
    m_documentLoaded = on;
    if (!on)
        Tree_TBClick();
    action(QStringLiteral("XML_TB"))->setEnabled(on);
    action(QStringLiteral("Web_TB"))->setEnabled(on);
    EnableViewCommands(on);
    if (!on && m_tools)
        m_tools->CloseToolWindows();
}

void TXmlView_Frame::EnableViewCommands(bool on)
{
    for (const char *name : {"Input_TB", "AddInfo_TB", "Value_TB", "Expand_TB", "Collapse_TB", "ExpNode_TB",
                             "CollNode_TB", "PrvMes_TB", "Back_TB", "Fore_TB", "NxtMsg_TB", "Search_TB", "Statistic_TB"})
        action(QLatin1String(name))->setEnabled(on);
    // Only the decoder-result mode has an additional-info window for the command to show.
    action(QStringLiteral("AddInfo_TB"))->setEnabled(on && m_decoderResultMode);
    const bool several = on && m_model->tree().isLoaded() && m_model->tree().messageCount() >= 2;
    action(QStringLiteral("Filter_TB"))->setEnabled(several);
    action(QStringLiteral("GoNumber_TB"))->setEnabled(several);
    m_commandsEnabled = on;
    action(QStringLiteral("GoMark_TB"))->setEnabled(on && m_anyMarked);
    action(QStringLiteral("mi_ClearMark"))->setEnabled(on && m_anyMarked);
    m_mainMenu->refresh();
}

void TXmlView_Frame::Tree_TBClick()
{
    action(QStringLiteral("Tree_TB"))->setChecked(true);
    action(QStringLiteral("XML_TB"))->setChecked(false);
    action(QStringLiteral("Web_TB"))->setChecked(false);
    XML_Memo->hide();
    if (m_documentLoaded)
        EnableViewCommands(true);
    if (m_filterControl && m_filterControl->AnyDefined())
        m_filterControl->ShowFilterBar();
    VST->show();
}

void TXmlView_Frame::XML_TBClick()
{
    action(QStringLiteral("XML_TB"))->setChecked(true);
    action(QStringLiteral("Tree_TB"))->setChecked(false);
    action(QStringLiteral("Web_TB"))->setChecked(false);
    EnableViewCommands(false);
    VST->hide();
    if (m_filterControl)
        m_filterControl->HideFilterBar();
    XML_Memo->clear();
    XML_Memo->show();
    QFile file(m_fileName);
    if (file.open(QIODevice::ReadOnly)) {
        BeginBusy();
        XML_Memo->setPlainText(QString::fromUtf8(file.readAll()));
        EndBusy();
    }
}

void TXmlView_Frame::ApplyColumnSettings()
{
    const ResultTree &tree = m_model->tree();
    const bool several = tree.isLoaded() && tree.messageCount() > 1;
    VST->setColumnHidden(NumberColumn, !(m_settings.No && several));
    const bool decoder = m_decoderResultMode;
    VST->setColumnHidden(PosColumn, !(decoder && m_settings.Pos));
    VST->setColumnHidden(LenColumn, !(decoder && m_settings.Len));
    VST->setColumnHidden(DescriptionColumn, !(decoder && m_settings.Description));
    VST->header()->setStretchLastSection(true);
    for (int i = 0; i < m_columnItems.size(); ++i) {
        static constexpr int columns[] = {NumberColumn, PosColumn, LenColumn, DescriptionColumn};
        m_columnItems[i]->setChecked(!VST->isColumnHidden(columns[i]));
    }
    if (m_settingsDialog)
        m_settingsDialog->EnableDecoderResultControls(decoder);
    action(QStringLiteral("Input_TB"))->setEnabled(decoder && m_documentLoaded);
    action(QStringLiteral("Statistic_TB"))->setEnabled(decoder && m_documentLoaded);
}

void TXmlView_Frame::ApplyFontSize()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(m_settings.SmallFont ? 8 : 10);
    VST->setFont(font);
    m_treeDelegate->setRowHeight(m_settings.SmallFont ? ResultTreeDelegate::smallRowHeight
                                                      : ResultTreeDelegate::normalRowHeight);
    VST->doItemsLayout();
    m_model->setImagesShown(m_settings.Images);
    VST->viewport()->update();
}

void TXmlView_Frame::Config_TBClick()
{
    if (!m_settingsDialog)
        return;
    m_settingsDialog->FontChanged = false;
    m_settingsDialog->Mode = 0;
    m_settingsDialog->ToolWindows_Group->hide();
    m_settingsDialog->exec();
    QString why;
    if (!SaveXmlViewIni(iniFileName(), m_settings, &why))
        showError(QStringLiteral("Error"), QStringLiteral("Ini-File could not be written !"));
    ApplyColumnSettings();
    if (m_settingsDialog->FontChanged)
        ApplyFontSize();
    m_settingsDialog->FontChanged = false;
    VST->viewport()->update();
}

// Every column beyond the fixed six, every item after the header menu's separator: whatever an
// earlier load left, so the next load starts from the fixed columns alone.
void TXmlView_Frame::RemoveExtraColumns()
{
    for (QAction *item : std::as_const(m_extraItems)) {
        VSTMenu->removeAction(item);
        delete item;
    }
    m_extraItems.clear();
    if (m_filterControl)
        m_filterControl->RemoveExtraColumnRows();
    // The header keeps hidden and moved sections by position across the model's reset; with fewer
    // columns the next result's own columns would inherit those of the last ones. Back to the
    // plain order with every section shown: the load sets them up again.
    QHeaderView *header = VST->header();
    for (int logical = 0; logical < header->count(); ++logical) {
        header->setSectionHidden(logical, false);
        header->moveSection(header->visualIndex(logical), logical);
    }
}

void TXmlView_Frame::BuildExtraColumns()
{
    const ResultTree &tree = m_model->tree();
    QHeaderView *header = VST->header();
    const QFontMetrics metrics(VST->font());
    const bool numberFirst = m_columnItems.first()->isChecked();
    for (int k = 0; k < tree.extraColumnCount(); ++k) {
        const int column = FirstExtraColumn + k;
        const QString caption = tree.extraColumnCaption(k);
        const bool hasData = tree.extraColumnHasData(k);
        QAction *item = VSTMenu->addAction(caption);
        item->setCheckable(true);
        item->setChecked(hasData);
        item->setEnabled(hasData);
        item->setData(k);
        connect(item, &QAction::triggered, this, [this, column](bool checked) { VST->setColumnHidden(column, !checked); });
        m_extraItems.append(item);
        if (m_filterControl)
            m_filterControl->AddExtraColumnRow(caption);
        int width = tree.extraColumnWidthHint(k) * metrics.horizontalAdvance(QLatin1Char('W')) + 10;
        if (width < 50)
            width = metrics.horizontalAdvance(caption) + 20;
        header->resizeSection(column, width);
        header->moveSection(header->visualIndex(column), numberFirst ? k + 1 : k);
        if (header->sectionSize(ParameterColumn) > 250)
            header->resizeSection(ParameterColumn, header->sectionSize(ParameterColumn) - 20);
        VST->setColumnHidden(column, !hasData);
    }
}

TreeRow TXmlView_Frame::focusedRow() const
{
    return m_model->rowAt(VST->currentIndex());
}

void TXmlView_Frame::focusRow(const TreeRow &row)
{
    const QModelIndex index = m_model->shownIndexOf(row);
    if (!index.isValid())
        return;
    VST->setCurrentIndex(index);
    VST->scrollTo(index); // expands the parents too
    VST->viewport()->update();
}

TreeRow TXmlView_Frame::focusedMessage() const
{
    return m_model->tree().isLoaded() ? m_model->tree().messageOf(focusedRow()) : TreeRow{};
}

void TXmlView_Frame::Expand_TBClick()
{
    if (!m_documentLoaded)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TreeRow focused = focusedRow();
    BeginBusy();
    m_model->populateAllMessages();
    if (m_model->tree().document().maxDepth() < std::size_t(ResultTreeModel::MaxShownDepth)) {
        VST->expandAll();
    } else {
        for (int i = 0; i < m_model->rowCount(); ++i)
            VST->expandRecursively(m_model->index(i, 0), ResultTreeModel::MaxShownDepth - 1);
    }
    EndBusy();
    QApplication::restoreOverrideCursor();
    if (m_model->tree().hadFieldFault())
        showError(QStringLiteral("General Error"), QStringLiteral("Fatal Initialization Error !"));
    const TreeRow target = !focused.isNull() ? focused : (m_model->tree().messageCount() ? m_model->tree().message(0) : TreeRow{});
    focusRow(target);
}

void TXmlView_Frame::Collapse_TBClick()
{
    VST->collapseAll();
    if (m_model->tree().isLoaded() && m_model->tree().messageCount())
        focusRow(m_model->tree().message(0));
}

void TXmlView_Frame::ExpNode_TBClick()
{
    const TreeRow message = focusedMessage();
    if (!message.isNull())
        VST->expandRecursively(m_model->indexOf(message), ResultTreeModel::MaxShownDepth - 1);
}

void TXmlView_Frame::CollNode_TBClick()
{
    const TreeRow message = focusedMessage();
    if (message.isNull())
        return;
    // A list instead of recursion: a result may nest deeper than the stack would take. Only
    // expanded rows can hold expanded rows below them.
    std::vector<QModelIndex> open{m_model->indexOf(message)};
    while (!open.empty()) {
        const QModelIndex index = open.back();
        open.pop_back();
        if (!VST->isExpanded(index))
            continue;
        for (int i = 0; i < m_model->rowCount(index); ++i)
            open.push_back(m_model->index(i, 0, index));
        VST->collapse(index);
    }
    focusRow(message);
}

void TXmlView_Frame::stepMessage(bool forward)
{
    const TreeRow message = focusedMessage();
    if (message.isNull())
        return;
    const ResultTree &tree = m_model->tree();
    for (int i = tree.rowInParent(message) + (forward ? 1 : -1); i >= 0 && i < tree.messageCount(); i += forward ? 1 : -1) {
        if (!VST->isRowHidden(i, {})) {
            focusRow(tree.message(i));
            return;
        }
    }
}

void TXmlView_Frame::NxtMsg_TBClick()
{
    stepMessage(true);
}

void TXmlView_Frame::PrvMes_TBClick()
{
    stepMessage(false);
}

void TXmlView_Frame::stepSameName(bool forward)
{
    const TreeRow focused = focusedRow();
    if (focused.isNull())
        return;
    const ResultTree &tree = m_model->tree();
    const QString name = tree.longName(focused);
    for (TreeRow row = forward ? tree.nextInOrder(focused) : tree.previousInOrder(focused); !row.isNull();
         row = forward ? tree.nextInOrder(row) : tree.previousInOrder(row)) {
        if (tree.longName(row) == name) {
            focusRow(row);
            return;
        }
    }
}

void TXmlView_Frame::Fore_TBClick()
{
    stepSameName(true);
}

void TXmlView_Frame::Back_TBClick()
{
    stepSameName(false);
}

void TXmlView_Frame::Search_TBClick()
{
    if (m_search)
        m_search->Search_TBClick();
}

void TXmlView_Frame::GoMark_TBClick()
{
    if (m_search)
        m_search->GoMark_TBClick();
}

void TXmlView_Frame::GoNumber_TBClick()
{
    if (m_search)
        m_search->GoNumber_TBClick();
}

void TXmlView_Frame::GoToMessage(int n)
{
    if (m_search)
        m_search->GoToMessage(n);
}

void TXmlView_Frame::ClearMarks()
{
    if (m_search)
        m_search->pmiClearMarkClick();
}

int TXmlView_Frame::MarkCount() const
{
    return m_search ? m_search->MarkCount() : 0;
}

int TXmlView_Frame::MessageCount() const
{
    return m_search ? m_search->MessageCount() : 0;
}

int TXmlView_Frame::CurrentMessage() const
{
    return m_search ? m_search->CurrentMessage() : 0;
}

void TXmlView_Frame::setUpTreeLooks()
{
    m_treeDelegate = new ResultTreeDelegate(VST);
    VST->setItemDelegate(m_treeDelegate);
    VST->setAllColumnsShowFocus(false); // no focus frame: the delegate marks the focused row
    auto *treeStyle = new ResultTreeStyle;
    treeStyle->setParent(VST);
    VST->setStyle(treeStyle);
}

// The main menu, the tree's context menu that holds it, the roll-up on the menu bar, F1.
void TXmlView_Frame::buildMainMenu()
{
    m_mainMenu = new XmlViewMainMenu(this, m_actions);
    layout()->setMenuBar(m_mainMenu->menuBar());
    m_treeMenu = new QMenu(this);
    m_treeMenu->setObjectName(QStringLiteral("VSTContextMenu"));
    for (QMenu *menu : m_mainMenu->menus())
        m_treeMenu->addMenu(menu);
    VST->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(VST, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_treeMenu->popup(VST->viewport()->mapToGlobal(at)); });
    m_rollUp = new XmlViewRollUp(this, VST, m_mainMenu);

    connect(action(QStringLiteral("mi_Toolbar")), &QAction::triggered, this, &TXmlView_Frame::pmiToolbarClick);
    connect(action(QStringLiteral("mi_Index")), &QAction::triggered, this, [this] { ShowXmlViewHelp(IndexHelp, this); });
    connect(action(QStringLiteral("mi_About")), &QAction::triggered, this, [this] {
        if (auto *dialog = qobject_cast<QDialog *>(m_aboutWindow.data())) {
            dialog->exec();
        } else if (m_aboutWindow) {
            m_aboutWindow->show();
            m_aboutWindow->raise();
        }
    });
    auto *help = new QAction(this);
    help->setShortcut(QKeySequence::HelpContents);
    help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, &TXmlView_Frame::Help_TBClick);
}

void TXmlView_Frame::acceptDroppedFiles()
{
    m_dropFilter = new FileDropFilter(this);
    m_dropFilter->watch(this);
    m_dropFilter->watch(VST->viewport());
    connect(m_dropFilter, &FileDropFilter::filesDropped, this, &TXmlView_Frame::HandleDropFiles);
}

QMenuBar *TXmlView_Frame::mainMenu() const
{
    return m_mainMenu->menuBar();
}

void TXmlView_Frame::BeginBusy()
{
    m_busy->begin();
}

void TXmlView_Frame::EndBusy()
{
    m_busy->end();
}

bool TXmlView_Frame::isBusy() const
{
    return m_busy->isBusy();
}

void TXmlView_Frame::bringToFront()
{
    if (!isBusy() && isVisible())
        window()->raise();
}

void TXmlView_Frame::MarksChanged(bool anyMarked)
{
    m_anyMarked = anyMarked;
    action(QStringLiteral("GoMark_TB"))->setEnabled(m_commandsEnabled && anyMarked);
    action(QStringLiteral("mi_ClearMark"))->setEnabled(m_commandsEnabled && anyMarked);
}

void TXmlView_Frame::raiseOnActivation(ActivationRaiser::Rank rank, QWidget *dialog)
{
    m_activationRaiser->add(rank, dialog);
}

void TXmlView_Frame::pmiToolbarClick()
{
    const bool shown = MainToolBar->height() > 1;
    action(QStringLiteral("mi_Toolbar"))->setChecked(!shown);
    MainToolBar->setFixedHeight(shown ? 1 : 31);
}

void TXmlView_Frame::Help_TBClick()
{
    ShowXmlViewHelp(ViewHelp, this);
}

void TXmlView_Frame::Open_TBClick()
{
    // Without a loaded file the view's own data folder, never the process's working folder.
    const QString folder = m_fileName.isEmpty() ? m_dataFolder : QFileInfo(m_fileName).absolutePath();
    QFileDialog dialog(this, QStringLiteral("Open"), folder, QStringLiteral("XML (*.xml);;All (*.*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto ask = AskFileToOpen ? AskFileToOpen : [](QFileDialog &open) -> std::optional<QString> {
        if (open.exec() != QDialog::Accepted || open.selectedFiles().isEmpty())
            return std::nullopt;
        return open.selectedFiles().constFirst();
    };
    if (const std::optional<QString> chosen = ask(dialog))
        LoadResultFile(*chosen);
    bringToFront();
}

void TXmlView_Frame::Print_TBClick()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (PrintTree(printer, *VST) == 0)
        showError(QStringLiteral("Error"), QStringLiteral("The tree could not be printed !"));
}

void TXmlView_Frame::HandleDropFiles(const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return;
    bringToFront();
    if (urls.size() > 1) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Corvana"), QStringLiteral("Only one file will be opened"),
                        QMessageBox::Ok, this);
        box.exec();
    }
    const QString path = urls.constFirst().toLocalFile();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        showError(QStringLiteral("Corvana"), QStringLiteral("File could not be opened"));
        return;
    }
    LoadResultFile(path);
}

// A load resets the header; the fixed columns start at their designed widths again.
void TXmlView_Frame::applyDesignedColumnWidths()
{
    static constexpr std::pair<int, int> widths[] = {{ParameterColumn, 380}, {PosColumn, 50}, {LenColumn, 50},
                                                     {ValueColumn, 80},      {NumberColumn, 45}, {DescriptionColumn, 10}};
    for (const auto &[column, width] : widths)
        VST->header()->resizeSection(column, width);
}

void TXmlView_Frame::pmiFilterClick()
{
    if (m_filterControl)
        m_filterControl->pmiFilterClick();
}

void TXmlView_Frame::SetFilterBarVisible(bool visible)
{
    if (!m_filterControl)
        return;
    if (visible)
        m_filterControl->ShowFilterBar();
    else
        m_filterControl->HideFilterBar();
}

void TXmlView_Frame::ToggleFilterBar()
{
    if (m_filterControl)
        m_filterControl->ToggleFilterBar();
}

void TXmlView_Frame::VSTClick()
{
    if (m_tools)
        m_tools->VSTClick();
    if (m_search)
        m_search->UpdateViewCounts();
}

void TXmlView_Frame::ShowInputData()
{
    if (m_tools)
        m_tools->ShowInputData();
}

void TXmlView_Frame::ShowDockPanel(bool on, QDockWidget *window)
{
    if (m_tools)
        m_tools->ShowDockPanel(on, window);
}

void TXmlView_Frame::XmlViewNotify(int code, std::int64_t argument, std::int64_t value)
{
    if (m_tools)
        m_tools->XmlViewNotify(code, argument, value);
}

void TXmlView_Frame::ReleaseViewWindows()
{
    if (m_tools)
        m_tools->ReleaseViewWindows();
    if (m_outputs)
        m_outputs->ReleaseViewWindows();
    delete m_settingsDialog;
    m_settingsDialog = nullptr;
    // The search and go-to windows go with their controller; the long-name picker stays with the
    // filter definition dialog, which uses it and stays.
    delete m_search;
    m_search = nullptr;
}

void TXmlView_Frame::Statistic_TBClick()
{
    if (m_outputs)
        m_outputs->Statistic_TBClick();
}

void TXmlView_Frame::Web_TBClick()
{
    if (m_outputs)
        m_outputs->Web_TBClick();
}

void TXmlView_Frame::SaveResult()
{
    if (m_outputs)
        m_outputs->SaveResult();
}

} // namespace xmlview
