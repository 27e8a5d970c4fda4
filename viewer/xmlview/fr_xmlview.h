#pragma once
// The XML result view: a multi-column tree of the messages of one XML file, its tool bar, the
// header menu of its columns, the XML text display, and the set-up a host applies before a load.
#include "resulttreemodel.h"
#include "xmlviewsettings.h"

#include <QHash>
#include <QWidget>

class QAction;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QTreeView;

namespace xmlview {

class TMainSetting_Form;
class XmlViewSearch;
class XmlViewFilterControl;

class TXmlView_Frame : public QWidget
{
    Q_OBJECT

public:
    // DataFolder holds "xmlview.ini".
    explicit TXmlView_Frame(QString dataFolder, QWidget *parent = nullptr);

    void SetupXmlView(int mode);
    bool LoadResultFile(const QString &fileName);

    void Expand_TBClick();
    void Collapse_TBClick();
    void ExpNode_TBClick();
    void CollNode_TBClick();
    void NxtMsg_TBClick();
    void PrvMes_TBClick();
    void Fore_TBClick();
    void Back_TBClick();
    void Tree_TBClick();
    void XML_TBClick();
    void ApplyColumnSettings();
    void ApplyFontSize();
    // Shows the settings dialog, writes "xmlview.ini" and applies what changed.
    void Config_TBClick();
    TMainSetting_Form *settingsDialog() const { return m_settingsDialog; }

    // Makes Row the focused, selected row and brings it into view with its parents expanded.
    void focusRow(const TreeRow &row);
    TreeRow focusedRow() const;

    QTreeView *tree() const { return VST; }
    ResultTreeModel *model() const { return m_model; }
    QToolBar *toolBar() const { return MainToolBar; }
    QMenu *headerMenu() const { return VSTMenu; }
    QPlainTextEdit *xmlMemo() const { return XML_Memo; }
    QAction *action(const QString &name) const { return m_actions.value(name); }
    XmlViewSettings &settings() { return m_settings; }
    bool isDocumentLoaded() const { return m_documentLoaded; }
    const QString &fileName() const { return m_fileName; }
    QString iniFileName() const { return xmlViewIniPath(m_dataFolder); }

    // Search, marks and go-to; the menu item "Clear Mark" runs ClearMarks.
    XmlViewSearch *search() const { return m_search; }
    void Search_TBClick();
    void GoMark_TBClick();
    void GoNumber_TBClick();
    void GoToMessage(int n);
    void ClearMarks();
    int MarkCount() const;
    int MessageCount() const;
    int CurrentMessage() const;

    // The filters: "Filter_TB" and the menu's "Filter Definition" open the definition dialog;
    // the menu's "Filter" item shows or hides the filter bar.
    void pmiFilterClick();
    void SetFilterBarVisible(bool visible);
    void ToggleFilterBar();
    XmlViewFilterControl *filterControl() const { return m_filterControl; }


private:
    QAction *addButton(const QString &name, const QString &hint, bool checkable = false);
    void buildToolBar();
    void buildHeaderMenu();
    void CreateViewWindows();
    void SetDocumentLoaded(bool on);
    void EnableViewCommands(bool on);
    void RemoveExtraColumns();
    void BuildExtraColumns();
    void showError(const QString &caption, const QString &text);
    TreeRow focusedMessage() const;
    void stepSameName(bool forward);
    void stepMessage(bool forward);

    QString m_dataFolder;
    XmlViewSettings m_settings;
    ResultTreeModel *m_model = nullptr;
    QToolBar *MainToolBar = nullptr;
    QTreeView *VST = nullptr;
    QPlainTextEdit *XML_Memo = nullptr;
    QMenu *VSTMenu = nullptr;
    QHash<QString, QAction *> m_actions;
    QList<QAction *> m_columnItems; // "No.", "Pos", "Length", "Description"
    QList<QAction *> m_extraItems;
    bool m_decoderResultMode = false;
    bool m_documentLoaded = false;
    QString m_fileName;
    TMainSetting_Form *m_settingsDialog = nullptr;
    XmlViewSearch *m_search = nullptr;
    XmlViewFilterControl *m_filterControl = nullptr;
};

} // namespace xmlview
