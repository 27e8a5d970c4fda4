#pragma once
// The file viewer's main window: a tool bar of view and command buttons, the view frames (one
// shown at a time, filling the window) and a status panel with the input and processed files.
// Opening runs the road of fileopening.h; the window shows its outcome and its messages.
#include "viewer/engine/commandline.h"
#include "viewer/engine/filekind.h"
#include "viewer/engine/fileopening.h"
#include "viewer/pageguard.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class ByteSource;
class QFileDialog;
class QFrame;
class QToolButton;
class QUrl;
class TBevelLabel;
class THexFile_Frame;
class THtmlFile_Frame;
class TQK_Image_Frame;
class TTextFile_Frame;
class TVideoFile_Frame;
namespace xmlview {
class TXmlFile_Frame;
}

namespace pagelyn {
class TAbout_Form;
}

class TPagelyn_Form : public QWidget
{
    Q_OBJECT
public:
    // WorkFolder: this running viewer's own work folder, with a trailing "/".
    TPagelyn_Form(const QString &WorkFolder, const pagelyn::ViewerArguments &Arguments, QWidget *parent = nullptr);
    ~TPagelyn_Form() override;

    QWidget *Top_Panel;
    QToolButton *Open_TB;
    QToolButton *Save_TB;
    QToolButton *Hex_TB;
    QToolButton *Text_TB;
    QToolButton *Xml_TB;
    QToolButton *Web_TB;
    QToolButton *Img_TB;
    QToolButton *Video_TB;
    QToolButton *OS_TB;
    QToolButton *About_TB;
    QToolButton *Exit_TB;
    QWidget *View_Panel;
    QWidget *Status_Panel;
    TBevelLabel *File_Label;
    TBevelLabel *OrigSize_label;
    TBevelLabel *Zip_Label;
    TBevelLabel *ProcFile_Label;
    TBevelLabel *ProcSize_Label;
    QFileDialog *OpenDialog1;
    QFileDialog *SaveDialog1;

    TTextFile_Frame *TextFile_Frame1;
    THexFile_Frame *HexFile_Frame1;
    TQK_Image_Frame *QK_Image_Frame1;
    xmlview::TXmlFile_Frame *XmlFile_Frame1;
    TVideoFile_Frame *VideoFile_Frame1;
    // Made on first use: the browser engine is heavy, and most files never need it.
    THtmlFile_Frame *HtmlFile_Frame();
    pagelyn::TAbout_Form *About_Form;

    // Opens files in the program the desktop associates with them ("OS").
    std::function<void(const QUrl &)> OpenUrl;
    // The file the user picks to open, nothing when cancelled; OpenDialog1 by default.
    std::function<std::optional<QString>()> AskFileToOpen;
    // The path the processed file is saved to, nothing when cancelled; SaveDialog1 by default.
    std::function<std::optional<QString>(const QString &Suggested)> AskFileToSave;

    void OpenViewedFile(const QString &Path);
    void OpenFileByDialog();
    // A file picked in the dialog or dropped on the window: the last opening's files make room
    // for it; the work copy itself changes nothing.
    void OpenChosenFile(const QString &Chosen);
    bool ShowAsImage(const QString &Path);
    // The XML view on the file; false when its content is no XML (nothing changes) or when the
    // view could not load it (the view told why).
    bool ShowXmlFrame(const QString &Path);
    void ShowHexFrame();
    // False when the user cancelled while the text was prepared: the view stays as it was.
    bool ShowTextFrame();
    // False when the path names no file, or the user kept a page too large for the memory out
    // of the engine (the view stays as it was).
    bool ShowHtmlFrame(const QString &Path);
    bool ShowVideoFrame(const QString &Path);
    void ResetViews();
    void HideActiveFrame();
    void UpdateFileLabels();
    static void SetZipLamp(TBevelLabel *Label, bool On);

    void Hex_TBClick();
    void Text_TBClick();
    void Img_TBClick();
    void Xml_TBClick();
    void Web_TBClick();
    void Video_TBClick();
    void Open_TBClick() { OpenFileByDialog(); }
    void Save_TBClick();
    void OS_TBClick();
    void About_TBClick();

    // The state the status panel and the tests read.
    QString ProcFile() const { return FProcFile; }
    QString WorkFile() const { return FWorkFile; }
    QString LastWorkFile() const { return FLastWorkFile; }
    pagelyn::TViewKind ViewKind() const { return FViewKind; }
    // Asks before a page the machine may not have the memory to show goes to the HTML view.
    void setPageGuard(pagelyn::PageMemoryGuard Guard) { FPageGuard = std::move(Guard); }
    QWidget *ActiveFrame() const { return FActiveFrame; }
    bool Unpacked() const { return FUnpacked; }
    std::int64_t OrigSize() const { return FOrigSize; }
    std::int64_t ProcSize() const { return FProcSize; }
    QString WorkFolder() const { return m_opening.WorkFolder(); }

    // The text of a message that tells a view is still to come.
    static QString ViewNotAvailableText(const QString &ViewName);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void BuildTopPanel();
    void BuildStatusPanel();
    void Top_PanelResize();
    void ShowFrame(QWidget *Frame, pagelyn::TViewKind Kind);
    void ShowNote(const pagelyn::ViewerNote &Note);
    void ShowNotes(const pagelyn::ViewerNotes &Notes);
    // After a view button could not show its view: hex, when no view was shown yet.
    void FallBackToHex();
    void ShowViewNotAvailable(const QString &ViewName);
    void PressViewButton(pagelyn::TViewKind Kind);
    bool MediaPlaybackAvailable() const;
    void ShowFailure(const QString &Message);
    enum class XmlShowing { Shown, NotXml, LoadFailed };
    XmlShowing ShowXml(const QString &Path);
    enum class HtmlShowing { Shown, NoFile, Declined };
    HtmlShowing ShowHtml(const QString &Path);

    pagelyn::FileOpening m_opening;
    pagelyn::ViewerArguments m_arguments;
    bool m_shownOnce = false;
    bool m_anyFrameShown = false;
    QList<QFrame *> m_dividers;

    QString FProcFile;
    QString FLastWorkFile;
    QString FWorkFile;
    pagelyn::TViewKind FViewKind = pagelyn::vkNone;
    QPointer<QWidget> FActiveFrame;
    std::shared_ptr<ByteSource> FData;
    bool FUnpacked = false;
    QStringList FMediaExt;
    std::int64_t FOrigSize = 0;
    std::int64_t FProcSize = 0;
    THtmlFile_Frame *FHtmlFrame = nullptr;
    pagelyn::PageMemoryGuard FPageGuard;
};
