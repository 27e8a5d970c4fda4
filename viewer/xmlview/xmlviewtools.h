#pragma once
// The XML view's side of its three tool windows: the bottom dock panel under the tree with its
// splitter, showing and closing the windows through their buttons, what they show for the
// clicked row, the notifications of the windows and of the input grid, and the link between
// rows and input bytes in both directions.
#include "bytepositions.h"
#include "inputgrid.h"
#include "toolwindow.h"

#include <QPointer>

#include <functional>
#include <memory>

class QMainWindow;

namespace xmlview {

class TAddInfo_Form;
class TInputData_Form;
class TValue_Form;
class TXmlView_Frame;
class DockSplitter;

class XmlViewToolWindows final : public ToolWindowHost
{
    Q_OBJECT

public:
    explicit XmlViewToolWindows(TXmlView_Frame *view);
    ~XmlViewToolWindows() override;

    // The grid the input window hosts; without a maker it gets a plain byte table.
    void setInputGridMaker(std::function<std::unique_ptr<InputByteGrid>()> maker) { m_gridMaker = std::move(maker); }

    // Set-up: the panel once, the windows that do not exist (the additional-info window only
    // when the preset allows it); clears the closing flag.
    void CreateViewWindows(bool withAddInfo);
    void setValueToolBarShown(bool shown);
    // Sets the closing flag and frees the three windows.
    void ReleaseViewWindows();
    // The document went: each window closes and docks itself again at its next showing.
    void CloseToolWindows();
    // A result was loaded: no row is current; "Display at start" opens the additional info.
    void ResultLoaded();

    void Input_TBClick(bool down);
    void AddInfo_TBClick(bool down);
    void Value_TBClick(bool down);
    void ShowInputData();
    void ShowAddInfoWindow();
    void ShowValueWindow();

    void VSTClick();
    void VSTKeyUp(int key);
    void ShowNodeDetails(const TreeRow &row);
    void ShowAddInfoText(const TreeRow &row);
    // False when the value is not hex in the text or ASCII display.
    bool ShowValueText(const TreeRow &row);
    void MarkNodeBytes(const TreeRow &row);
    void SelectInputRange(std::int64_t start, bool select, const InputRange &range);
    void SelectNodeAtOffset(std::int64_t offset);
    void SendFieldBits();
    void StepFieldAtBit(int bit, std::int64_t byte);

    // The tool windows' host.
    void XmlViewNotify(int code, std::int64_t argument, std::int64_t value) override;
    bool RefreshValue() override;
    void RefreshAddInfo() override;
    void ShowDockPanel(bool on, QDockWidget *window = nullptr) override;
    QMainWindow *dockPanel() const override;
    bool dockAutomatically(ToolKind kind) const override;
    bool displayAtStart() const override;
    bool decoderResultMode() const override;
    void pressToolButton(ToolKind kind) override;
    void toolWindowDocking(ToolKind kind, bool floating) override;

    TInputData_Form *inputWindow() const;
    TAddInfo_Form *addInfoWindow() const;
    TValue_Form *valueWindow() const;
    QWidget *splitter() const;
    bool closing() const { return m_closing; }

    bool InputDocked = false;
    bool AddInfoDocked = false;
    bool ValueDocked = false;
    TreeRow CurrentNode;
    int CurrentMessage = 0;
    QString InputHex;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPanel();
    void freeWindows();
    void wireButtons();
    TToolWindow *window(ToolKind kind) const;
    QAction *button(ToolKind kind) const;
    int dockedVisibleCount() const;
    bool panelCollapsed() const;
    void showToolWindow(TToolWindow *window, const QString &caption);
    void shareDockPanel();
    void hostMinimised(bool minimised);
    void showConversionError(const TreeRow &row);

    TXmlView_Frame *m_view;
    QPointer<QMainWindow> BottomDockPanel;
    QPointer<DockSplitter> Splitter1;
    QPointer<TInputData_Form> m_input;
    QPointer<TAddInfo_Form> m_addInfo;
    QPointer<TValue_Form> m_value;
    QPointer<QWidget> m_host; // the top-level window whose state the floating windows follow
    std::function<std::unique_ptr<InputByteGrid>()> m_gridMaker;
    bool m_wired = false;
    bool m_closing = false;
    bool m_clickInProgress = false;
    bool m_selectRequest = false;
    bool m_choosingByte = false;
    int m_notifyDepth = 0;
    bool m_panelShownBeforeHide = false;
};

} // namespace xmlview
