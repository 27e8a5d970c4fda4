#pragma once
// The XML result view: a multi-column tree of the messages of one XML file, its tool bar, the
// header menu of its columns, the XML text display, and the set-up a host applies before a load.
#include "activationraiser.h"
#include "resulttreemodel.h"
#include "xmlviewsettings.h"

#include <QHash>

#include <functional>
#include <optional>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <cstdint>

class QAction;
class QDockWidget;
class QFileDialog;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QToolBar;
class QTreeView;

namespace xmlview {

class FileDropFilter;
class ResultTreeDelegate;
class TMainSetting_Form;
class XmlViewSearch;
class ViewBusyState;
class XmlViewMainMenu;
class XmlViewRollUp;
class XmlViewFilterControl;
class XmlViewOutputs;
class XmlViewToolWindows;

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

    // Bulk work runs busy: the view disabled, its window kept in place; EndBusy then lets the
    // view repaint for a moment.
    void BeginBusy();
    void EndBusy();
    bool isBusy() const;
    void Open_TBClick();
    // The open dialog's question; the view's file dialog by default (tests answer it themselves).
    std::function<std::optional<QString>(QFileDialog &)> AskFileToOpen;
    void Print_TBClick();
    void Help_TBClick();
    void pmiToolbarClick();
    // Files dropped on the view or its tree: the first one is loaded.
    void HandleDropFiles(const QList<QUrl> &urls);
    // Brings the view's window to the front, unless the view is busy.
    void bringToFront();
    // The host's about window, shown by "About"; without one the item does nothing.
    void setAboutWindow(QWidget *about) { m_aboutWindow = about; }
    // Whoever keeps the marks reports whether any row is marked; "Goto Next Mark", "Go To Mark"
    // and "Clear Mark" follow it while the commands are enabled.
    void MarksChanged(bool anyMarked);
    // A dialog of the view that comes to the front when the application becomes active again.
    void raiseOnActivation(ActivationRaiser::Rank rank, QWidget *dialog);
    ActivationRaiser *activationRaiser() const { return m_activationRaiser; }
    QMenuBar *mainMenu() const;
    XmlViewMainMenu *mainMenuItems() const { return m_mainMenu; }
    // The tree's context menu: the main menu's four menus, in every mode.
    QMenu *treeMenu() const { return m_treeMenu; }
    XmlViewRollUp *rollUp() const { return m_rollUp; }
    ResultTreeDelegate *treeDelegate() const { return m_treeDelegate; }
    // The filters: "Filter_TB" and the menu's "Filter Definition" open the definition dialog;
    // the menu's "Filter" item shows or hides the filter bar.
    void pmiFilterClick();
    void SetFilterBarVisible(bool visible);
    void ToggleFilterBar();
    XmlViewFilterControl *filterControl() const { return m_filterControl; }

    // Tool windows and the input-data link; statistics, web display and saving.
    XmlViewToolWindows *toolWindows() const { return m_tools; }
    XmlViewOutputs *outputs() const { return m_outputs; }
    bool isDecoderResultMode() const { return m_decoderResultMode; }
    void VSTClick();
    void ShowInputData();
    void ShowDockPanel(bool on, QDockWidget *window = nullptr);
    void XmlViewNotify(int code, std::int64_t argument, std::int64_t value);
    // Frees the tool windows and dialogs; the view's handlers do nothing until the next set-up.
    void ReleaseViewWindows();
    void Statistic_TBClick();
    void Web_TBClick();
    void SaveResult();

private:
    friend class XmlViewOutputs;
    friend class XmlViewToolWindows;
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

    void setUpTreeLooks();
    void buildMainMenu();
    void acceptDroppedFiles();
    void applyDesignedColumnWidths();
    ViewBusyState *m_busy = nullptr;
    XmlViewMainMenu *m_mainMenu = nullptr;
    QMenu *m_treeMenu = nullptr;
    XmlViewRollUp *m_rollUp = nullptr;
    FileDropFilter *m_dropFilter = nullptr;
    ResultTreeDelegate *m_treeDelegate = nullptr;
    ActivationRaiser *m_activationRaiser = nullptr;
    QPointer<QWidget> m_aboutWindow;
    bool m_anyMarked = false;
    bool m_commandsEnabled = false;
    QList<QAction *> m_groupSeparators; // of the tool bar, in its order
    XmlViewFilterControl *m_filterControl = nullptr;
    XmlViewToolWindows *m_tools = nullptr;
    XmlViewOutputs *m_outputs = nullptr;
};

} // namespace xmlview
