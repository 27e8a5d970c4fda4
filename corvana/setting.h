#pragma once
// The settings dialog of the instance: a navigation tree of seven pages, the general settings,
// the decoding defaults with the decoder buttons, the four configuration list editors and the
// three user tools. OK copies the controls into the settings and writes the settings file.
#include "engine/mainsettings.h"
#include "platform/colorref.h"
#include "plugins/pluginsetuphost.h"

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TColorPickButton;
class TDecoder_Frame;
class TDecoderSet_Frame;
class TPreProcSet_Frame;
class TProfile_Frame;
class TProfileSet_Frame;
class TResultViewer_Frame;
class TResultViewerSet_Frame1;

// What a node of the navigation tree stands for.
struct TSettingsNodeData
{
    std::int32_t iId = 0;
    std::int32_t iLevel = 0;
    QString sCaption;
    QString sTabCaption;
    std::int32_t iPage = -1;
};

class TDecoderBtn_Frame;

class TSetting_Form : public QDialog, public TPluginSetupHost
{
    Q_OBJECT
public:
    explicit TSetting_Form(QWidget *parent = nullptr);
    ~TSetting_Form() override;

    QTreeWidget *Set_VST;
    QTabWidget *Settings_PageControl;
    QWidget *TabSheet_General, *TabSheet_DecoderProfile, *TabSheet_Profile, *TabSheet_Decoder, *TabSheet_Proc,
        *TabSheet_Viewer, *TabSheet_Tools;
    QWidget *Bottom_Panel;
    QToolButton *Help_TB;
    QPushButton *OK_BitBtn, *Cancel_BitBtn, *Button1;
    // General
    QSpinBox *Size_SpinEdit, *MaxLines_SpinEdit, *Chunk_SpinEdit, *Split_SpinEdit;
    QLabel *Preview_Panel, *BackSel_Panel, *SelPreview_Panel;
    TColorPickButton *MainBkgnd_CPB, *SelFore_CPB, *SelBack_CPB, *LongLine_CPB;
    QPushButton *MainFont_Button;
    QCheckBox *FltResult_CB, *LiveStatus_CB, *AutoUpdate_CB;
    QSpinBox *Thread_SpinEdit, *Lines_SpinEdit;
    QLabel *BrowserFile_Label, *IpcVer_Label;
    QToolButton *BrowserFn_TB, *ClearBrowser_TB, *CheckUpdat_TB;
    QGroupBox *Updata_GB;
    // Decoding
    QRadioButton *Profile_RB, *Decoder_RB;
    QComboBox *DecoderResult_ComboBox;
    QSpinBox *MaxDecodings_SpinEdit, *DecBtn_SpinEdit;
    QTabWidget *DecBtn_PageControl;
    std::array<QWidget *, 5> TabSheet_Btn {};
    // Frames of the configuration list editors; the plug-in side fills them.
    QFrame *Profile_Frame1, *Decoder_Frame1, *ResultViewer_Frame1;
    std::array<QFrame *, 5> DecoderBtn_Frame {};
    std::array<TDecoderBtn_Frame *, 5> DecoderBtn_Frames {}; // the button editors in DecoderBtn_Frame1..5
    QFrame *ProfileSet_Frame, *DecoderSet_Frame, *PreProcSet_Frame, *ResultViewerSet_Frame1;
    // What the frames hold: the default selectors and the four list editors.
    TProfile_Frame *ProfileSelector;
    TDecoder_Frame *DecoderSelector;
    TResultViewer_Frame *ResultViewerSelector;
    TProfileSet_Frame *ProfileList;
    TDecoderSet_Frame *DecoderList;
    TPreProcSet_Frame *PreProcList;
    TResultViewerSet_Frame1 *ResultViewerList;
    // Tools
    QTabWidget *Tool_PageControl;
    std::array<QWidget *, 3> Tool_Panel {};

    // The font dialog's font and colour (what FontDialog1 holds).
    QFont DialogFont;
    platform::ColorRef DialogFontColor = 0;

    // Test seams: answer the font dialog (none for Cancel) and the browser's open dialog
    // (empty for Cancel) while set.
    std::function<std::optional<QFont>(const QFont &)> FontPicker;
    std::function<QString()> BrowserPicker;

    void SelectSettingsPage(int Page);
    // After a decoder was edited: the profiles may need the change too.
    void ShowProfilesUpdateNote() override;
    // The list pages and the default selectors show the lists again, keeping their choices.
    void ReloadSettingFrames() override;
    // The decoder buttons drop ids of decoders and profiles that are gone.
    void ValidateDecoderButtons() override;
    void ShowHelp(const QString &Keyword) override;
    // The node data of a tree item; none for an item of another tree.
    const TSettingsNodeData *NodeData(const QTreeWidgetItem *Item) const;
    void UpdateFontPreview();
    void UpdateCursorPreview();
    void UpdateDecoderButtonTabs();
    void UpdateDecoderSelectors();
    void OK_BitBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int Result) override;

private:
    void buildGeneralPage();
    void buildDecodingPage();
    void buildListPages();
    void buildToolsPage();
    void BuildSettingsTree();
    QFont fittedRootFont(QFont Font, const QString &Caption) const;
    void ShowSettingsPage(int Page, bool Show, const QString &Caption);
    void ShowFocusedPage();
    void FormShow();
    void MainFont_ButtonClick();
    void BrowserFn_TBClick();
    void CheckUpdat_TBClick();
    void showBrowserFile();
    void placeToolFrames();
    void layoutBottomPanel();

    std::vector<TSettingsNodeData> m_nodes;
    // The folders that no control edits, taken at the show and written back by OK.
    QString m_openDir, m_saveDir, m_configDir, m_dllDir;
};

extern QPointer<TSetting_Form> Setting_Form;
