#pragma once
// The hex viewer's main window: the grid with a tool bar, a menu and a status bar; it opens a
// file (command line, dialog or drop) or imports the clipboard, copies, marks and walks blocks,
// and opens the block, go-to, settings and About dialogs.
#include "hexdump/HexGrid.h"
#include "hexdump/exchange.h"
#include "hexdump/nibbletcommands.h"
#include "hexdump/nibbletsettings.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>

namespace nibblet {

class TBlock_Form;
class TGoTo_Form;
class TSettings_Form;
class TAboutForm;
class TInfo_Form;
class TCRC_Form;
class TSearch_Form;
class TSave_Form;

// What the program fixed before the window was made.
struct NibbletStart
{
    QString settingsFile; // empty: no data folder, nothing is saved
    QStringList arguments; // after the program's name
};

enum class MessageIcon { Information, Warning, Error };

class TRMZ_MainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TRMZ_MainForm(NibbletStart Start, QWidget *parent = nullptr);
    ~TRMZ_MainForm() override;

    // Message boxes (caption, text, icon); the suite's message box unless a test takes them.
    std::function<void(const QString &Caption, const QString &Text, MessageIcon Icon)> OnMessage;
    // The open dialog's choice; empty when cancelled.
    std::function<QString()> AskFileName;
    // The shell's open of a document or link.
    std::function<void(const QString &)> OpenDocument;

    void OpenDataFile(const QString &Path);
    void EnableDataCommands();
    void UpdateBlockButtons();
    void UpdateCaption();
    void AdjustFormWidth();
    void UpdateStatusBar();
    void ReadPasteModeButtons();
    void ImportClipboard();
    void GoToPosition(std::int64_t Value, bool Add, bool Sub);
    void NextBlock();
    void PreviousBlock();
    void SelectCurrentBlock();
    void ShowBlockDialog();
    void ShowSettingsDialog();
    void ShowGoToDialog();
    void ShowCrcDialog();
    void ShowSearchDialog();
    void ShowSaveDialog();
    // The exchange with a target window.
    void ConnectTarget();
    void TargetChosen(std::uint32_t Id, const QString &Title);
    void SendData();
    void ReceiveData();
    QWidget *RedLed() const { return Red_Led; }
    bool LedBlinking() const { return LED_Timer.isActive(); }
    // The grid's search messages.
    void SearchProgress(std::int64_t Chunks, std::int64_t Done);
    void SearchDone(bool Found, const QString &Error);
    std::int64_t NextSearchStart() const { return m_nextSearchStart; }
    void ShowAboutDialog();
    // Dropped files: the first one is opened; true when it was.
    bool FilesDropped(const QList<QUrl> &Urls);

    THexGrid *Grid() const { return m_grid; }
    TNibbletSettings &Settings() { return m_settings; }
    const QString &FileName() const { return m_fileName; }
    QLabel *StatusPanel(int I) const { return m_panels[size_t(I)]; }
    QAction *Action(const QString &Name) const;
    TBlock_Form *BlockForm() const { return m_blockForm; }
    TGoTo_Form *GoToForm() const { return m_gotoForm; }
    TSettings_Form *SettingsForm() const { return m_settingsForm; }
    TAboutForm *AboutForm() const { return m_aboutForm; }
    TInfo_Form *InfoForm() const { return m_infoForm; }
    TCRC_Form *CrcForm() const { return m_crcForm; }
    TSearch_Form *SearchForm() const { return m_searchForm; }
    TSave_Form *SaveForm() const { return m_saveForm; }
    // Writes the settings file now; false (and said once) when it could not be written.
    bool SaveSettingsFile();

    static constexpr int WidthFitDelayMs = 50;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void changeEvent(QEvent *event) override;

private:
    QAction *AddTool(const QString &Name, const QString &Text, const QString &Hint, bool Enabled);
    void BuildToolBar();
    void BuildMenu();
    void BuildStatusBar();
    void ApplyBlockSettings();
    void GridMouseDown(Qt::MouseButton Button, QPoint Pos);
    void Message(const QString &Caption, const QString &Text, MessageIcon Icon);
    void ApplyPasteMode();
    // Tells the user what kept an exchange from happening; false when it was done.
    bool ExchangeFailed(TargetExchange::Outcome Outcome);

    NibbletStart m_start;
    NibbletCommandLine m_commandLine;
    TNibbletSettings m_settings;
    THexGrid *m_grid;
    std::shared_ptr<ByteSource> m_file;
    QString m_fileName;
    bool m_closing = false;
    bool m_shownOnce = false;
    bool m_saveFailureSaid = false;
    std::int64_t m_nextSearchStart = 0;
    std::array<QLabel *, 11> m_panels{};
    QTimer m_widthTimer;
    TBlock_Form *m_blockForm;
    TGoTo_Form *m_gotoForm;
    TSettings_Form *m_settingsForm;
    TAboutForm *m_aboutForm;
    TInfo_Form *m_infoForm;
    TCRC_Form *m_crcForm;
    TSearch_Form *m_searchForm;
    TSave_Form *m_saveForm;
    std::unique_ptr<TargetExchange> m_exchange;
    QWidget *Red_Led = nullptr;
    QTimer LED_Timer;
};

} // namespace nibblet
