#pragma once
// The filters of the XML result view put together: the filter bar's buttons, the definition
// dialog and the long-name picker over the filters as applied to the tree.
#include "filterstate.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QTreeView;

namespace xmlview {

class TFilterBar;
class TFilter_Form;
class TFilterName_Form;

class XmlViewFilterControl : public QObject
{
    Q_OBJECT

public:
    // The bar, the dialog and the picker are children of View; Tree shows Model.
    XmlViewFilterControl(ResultTreeModel &model, QTreeView *tree, const QString &dataFolder, QWidget *view);

    XmlViewFilters &Filters() { return m_filters; }
    TFilterBar *FilterBar() const { return m_bar; }
    TFilter_Form *FilterDialog() const { return m_dialog; }
    TFilterName_Form *LongNamePicker() const { return m_picker; }
    int SelectedFilter() const { return m_selected; }

    // Whether a document is loaded; the dialog opens only then.
    std::function<bool()> DocumentLoaded;
    // Told whenever the bar is shown or hidden (the "Filter" menu item's check).
    std::function<void(bool)> FilterBarShown;

    void ToggleFilter(int n);
    bool ApplyFilter(int n);
    void RemoveFilter(int n);
    void All_CoBuClick();
    void Filter_CoBuClick();
    void pmiFilterClick();
    void UpdateFilterButtons();
    void UpdateFilterResultButton();
    void AutoLoadFilterFile(bool iniFilter, const QString &filterFile);
    void ShowFilterBar();
    void HideFilterBar();
    void ToggleFilterBar();
    bool AnyDefined() const { return DefinedCount(m_filters.Filters()) > 0; }

    // The tree build: the extra-column rows go before a result is built and come with it.
    void RemoveExtraColumnRows();
    void AddExtraColumnRow(const QString &caption);
    // After the build of a new result: nothing filtered, every row emptied, the picker out of date.
    void ResultBuilt();

private:
    void SyncTreeRows();
    void FocusAfterFilter(int rememberedMessage);
    int FocusedMessage() const;
    void ShowError(const QString &text);

    ResultTreeModel &m_model;
    QTreeView *m_tree;
    QWidget *m_view;
    XmlViewFilters m_filters;
    TFilterBar *m_bar;
    TFilter_Form *m_dialog;
    TFilterName_Form *m_picker;
    int m_selected = 0;
    bool m_inButton = false; // a button's handler is running
    std::vector<bool> m_rowsHidden; // what the tree view was told, so only changes reach it
};

} // namespace xmlview
