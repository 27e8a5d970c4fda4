#include "filtercontrol.h"

#include "filter.h"
#include "filterbar.h"
#include "filtername.h"
#include "longnametree.h"
#include "viewer/CButton.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTreeView>

namespace xmlview {
namespace {

// Clears a flag on every way out of a handler.
class Guard
{
public:
    explicit Guard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Guard() { m_flag = false; }
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;

private:
    bool &m_flag;
};

} // namespace

XmlViewFilterControl::XmlViewFilterControl(ResultTreeModel &model, QTreeView *tree, const QString &dataFolder, QWidget *view)
    : QObject(view)
    , m_model(model)
    , m_tree(tree)
    , m_view(view)
    , m_filters(model)
    , m_bar(new TFilterBar(view))
    , m_dialog(new TFilter_Form(m_filters.Filters(), dataFolder, view))
    , m_picker(new TFilterName_Form(view))
{
    GiveFixedRows(m_filters.Filters());
    m_dialog->LongNamePicker = m_picker;
    m_picker->NameList = [this] { return CollectNameList(m_model.tree()); };
    connect(m_bar, &TFilterBar::filterClicked, this, &XmlViewFilterControl::ToggleFilter);
    connect(m_bar, &TFilterBar::filterRightClicked, this, [this](int n) {
        m_selected = n;
        pmiFilterClick();
    });
    connect(m_bar, &TFilterBar::allClicked, this, &XmlViewFilterControl::All_CoBuClick);
    connect(m_bar, &TFilterBar::resultClicked, this, &XmlViewFilterControl::Filter_CoBuClick);
    m_bar->ShowState(m_filters.Filters(), false);
}

void XmlViewFilterControl::ShowError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, m_view);
    box.exec();
}

int XmlViewFilterControl::FocusedMessage() const
{
    const ResultTree &tree = m_model.tree();
    if (!tree.isLoaded())
        return -1;
    const TreeRow message = tree.messageOf(m_model.rowAt(m_tree->currentIndex()));
    return message.isNull() ? -1 : tree.messageIndex(message.node);
}

// The view shows what the model's hidden flags say; only rows that change are touched.
void XmlViewFilterControl::SyncTreeRows()
{
    const std::vector<bool> &hidden = m_model.hiddenMessages();
    m_rowsHidden.resize(hidden.size(), false);
    for (std::size_t m = 0; m < hidden.size(); ++m) {
        if (m_rowsHidden[m] != hidden[m]) {
            m_rowsHidden[m] = hidden[m];
            m_tree->setRowHidden(int(m), {}, hidden[m]);
        }
    }
}

void XmlViewFilterControl::FocusAfterFilter(int rememberedMessage)
{
    const ResultTree &tree = m_model.tree();
    if (rememberedMessage >= 0 && !m_model.isMessageHidden(rememberedMessage)) {
        m_tree->scrollTo(m_model.messageIndex(rememberedMessage));
        return;
    }
    for (int m = 0; m < tree.messageCount(); ++m) {
        if (!m_model.isMessageHidden(m)) {
            const QModelIndex index = m_model.messageIndex(m);
            m_tree->setCurrentIndex(index);
            m_tree->scrollTo(index);
            return;
        }
    }
}

void XmlViewFilterControl::ToggleFilter(int n)
{
    if (m_inButton)
        return;
    const Guard guard(m_inButton);
    if (m_filters.Filter(n).Defined) {
        if (m_filters.Filter(n).Applied)
            RemoveFilter(n);
        else
            ApplyFilter(n);
        UpdateFilterResultButton();
    } else {
        m_selected = n;
        pmiFilterClick();
    }
}

bool XmlViewFilterControl::ApplyFilter(int n)
{
    const int remembered = FocusedMessage();
    m_tree->collapseAll();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool applied = m_filters.ApplyFilter(n);
    SyncTreeRows();
    QApplication::restoreOverrideCursor();
    m_bar->ShowState(m_filters.Filters(), m_filters.FilterWithinResult());
    if (!applied)
        ShowError(QStringLiteral("No match found !"));
    FocusAfterFilter(remembered);
    return applied;
}

void XmlViewFilterControl::RemoveFilter(int n)
{
    const int remembered = FocusedMessage();
    m_tree->collapseAll();
    m_tree->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_filters.RemoveFilter(n);
    SyncTreeRows();
    QApplication::restoreOverrideCursor();
    m_tree->show();
    m_bar->ShowState(m_filters.Filters(), m_filters.FilterWithinResult());
    if (remembered >= 0 && !m_model.isMessageHidden(remembered))
        m_tree->scrollTo(m_model.messageIndex(remembered));
}

void XmlViewFilterControl::All_CoBuClick()
{
    if (!AnyApplied(m_filters.Filters()))
        return;
    m_tree->collapseAll();
    m_tree->hide();
    m_filters.RemoveAllFilters();
    SyncTreeRows();
    m_tree->show();
    m_bar->ShowState(m_filters.Filters(), m_filters.FilterWithinResult());
    if (m_tree->currentIndex().isValid())
        m_tree->scrollTo(m_tree->currentIndex());
}

void XmlViewFilterControl::Filter_CoBuClick()
{
    m_filters.SetFilterWithinResult(!m_filters.FilterWithinResult());
    m_bar->ShowState(m_filters.Filters(), m_filters.FilterWithinResult());
}

void XmlViewFilterControl::UpdateFilterResultButton()
{
    m_filters.UpdateFilterResultState();
    m_bar->ShowState(m_filters.Filters(), m_filters.FilterWithinResult());
}

void XmlViewFilterControl::pmiFilterClick()
{
    if (DocumentLoaded && !DocumentLoaded())
        return;
    m_dialog->SelectedFilter = m_selected;
    m_dialog->exec();
    UpdateFilterButtons();
    UpdateFilterResultButton();
}

void XmlViewFilterControl::UpdateFilterButtons()
{
    for (TFilterEntry &filter : m_filters.Filters())
        filter.UpdateDefined();
    if (AnyDefined())
        ShowFilterBar();
    else
        HideFilterBar();
    // A changed definition leaves nothing applied.
    m_filters.RemoveAllFilters();
    SyncTreeRows();
    m_filters.UpdateFilterResultState();
    m_bar->ShowState(m_filters.Filters(), m_filters.FilterWithinResult());
}

void XmlViewFilterControl::AutoLoadFilterFile(bool iniFilter, const QString &filterFile)
{
    if (!iniFilter || filterFile.isEmpty())
        return;
    m_dialog->SetFilterFileName(filterFile);
    // A configured file that is gone leaves nothing to load; one that cannot be read is told.
    if (QFileInfo::exists(filterFile) && m_dialog->LoadFilterFile(true))
        UpdateFilterButtons();
}

void XmlViewFilterControl::ShowFilterBar()
{
    m_bar->ShowFilterBar();
    if (FilterBarShown)
        FilterBarShown(true);
}

void XmlViewFilterControl::HideFilterBar()
{
    m_bar->HideFilterBar();
    if (FilterBarShown)
        FilterBarShown(false);
}

void XmlViewFilterControl::ToggleFilterBar()
{
    if (m_bar->IsShown())
        HideFilterBar();
    else
        ShowFilterBar();
}

void XmlViewFilterControl::RemoveExtraColumnRows()
{
    GiveFixedRows(m_filters.Filters());
    m_dialog->RemoveExtraRows();
}

void XmlViewFilterControl::AddExtraColumnRow(const QString &caption)
{
    AppendExtraColumnRow(m_filters.Filters(), caption);
    m_dialog->AddRow(caption);
}

void XmlViewFilterControl::ResultBuilt()
{
    // The new model's rows all show.
    m_rowsHidden.assign(std::size_t(m_model.tree().isLoaded() ? m_model.tree().messageCount() : 0), false);
    m_filters.ResultLoaded();
    xmlview::ResetFilters(m_filters.Filters());
    m_filters.UpdateFilterResultState();
    m_picker->MarkTreeOutOfDate();
    SyncTreeRows();
    m_bar->ShowState(m_filters.Filters(), m_filters.FilterWithinResult());
    if (m_model.tree().isLoaded() && m_model.tree().messageCount() >= 2)
        ShowFilterBar();
    else
        HideFilterBar();
}

} // namespace xmlview
