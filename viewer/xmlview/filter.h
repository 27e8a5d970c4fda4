#pragma once
// "Filter Definition": edits the view's ten filters in place, row by row, and loads and saves
// them as filter files.
#include "filterentry.h"

#include <QDialog>
#include <QTabBar>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace xmlview {

class TFilterName_Form;

// A tab bar that writes its captions itself: in the tab colour, 2 pixels below the tab's top,
// either centred or a little in from the left (further in on the selected tab).
class TOwnerDrawnTabs : public QTabBar
{
    Q_OBJECT

public:
    TOwnerDrawnTabs(bool centred, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_centred;
};

class TFilter_Form : public QDialog
{
    Q_OBJECT

public:
    // DefaultFolder holds the default "filter.ini".
    TFilter_Form(TFilterEntries &filters, const QString &defaultFolder, QWidget *parent = nullptr);

    // The view's selected filter, shown when the dialog opens.
    int SelectedFilter = 0;
    TFilterName_Form *LongNamePicker = nullptr;
    // Picks a file to load (Save false) or to save; empty when the user cancels. Opens the file
    // dialogs unless replaced.
    std::function<QString(bool Save, const QString &Current)> ChooseFile;

    const QString &FilterFileName() const { return m_fileName; }
    void SetFilterFileName(const QString &fileName) { m_fileName = fileName; }
    // Reads the current file into the filters; false, with the reason shown when Report, when it
    // cannot be read.
    bool LoadFilterFile(bool Report);
    bool SaveFilterFile();
    void ResetFilters();

    // A definition row and a row tab per extra column; back to the three fixed ones.
    void AddRow(const QString &caption);
    void RemoveExtraRows();

    void Open_TBClick();
    void Save_TBClick();
    void Clear_TBClick();
    void LongName_TBClick();

    QTabBar *filterTabs() const { return Filter_TabControl; }
    QTabBar *rowTabs() const { return Add_TabControl; }
    QLineEdit *filterEdit() const { return Filter_Edit; }
    QCheckBox *notFilter() const { return notFilter_CB; }
    QComboBox *checkCombo() const { return Check_ComboBox; }
    QTreeWidget *definitionList() const { return Definition_LB; }
    QAction *action(const char *name) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFilterEntry &Current();
    TFilterRow *CurrentRow();
    void ShowFilter();
    void ShowRow();
    void RefreshDefinitionList();
    void RefreshTabColours();
    void UpdateCheckCombo();
    void EditChanged(const QString &text);
    void ShowError(const QString &text);
    bool Confirm(const QString &text, const QString &yes, const QString &no);

    TFilterEntries &m_filters;
    QString m_fileName;
    bool m_showing = false; // while controls are filled from a row, their changes are not edits
    QTabBar *Filter_TabControl;
    QTabBar *Add_TabControl;
    QLineEdit *Filter_Edit;
    QCheckBox *notFilter_CB;
    QComboBox *Check_ComboBox;
    QTreeWidget *Definition_LB;
};

} // namespace xmlview
