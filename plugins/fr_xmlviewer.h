#pragma once
// The built-in result viewer: a decoder result as a six-column tree of messages and fields, the
// message's input bytes in a byte view with the selected field's bytes marked, and the field's
// value (as hex, text or ASCII) and description. A byte picked in the byte view selects the
// field that holds it. The rules live in plugins/resultxml.h and plugins/resultbytes.h.
#include "components/fr_HexGrid.h"
#include "plugins/resultbytes.h"
#include "plugins/resulttreemodel.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class QTreeView;

class TXmlViewer_Frame : public QWidget
{
    Q_OBJECT
public:
    explicit TXmlViewer_Frame(QWidget *parent = nullptr);
    ~TXmlViewer_Frame() override;

    QByteArray XmlText;
    QByteArray InputHex;
    std::uint32_t CurrentRow = results::None;
    std::int32_t CurrentResultNo = 0;
    std::int32_t BytesPerRow = 16;
    bool ShowAscii = true;
    std::int32_t ValueMode = 0;
    bool SuppressEcho = false;
    bool OffsetPending = false;
    // Why the last LoadXml failed: the parser's reason and line, or the unreadable "pos".
    QString LoadError;

    void CreateByteView();
    // Loads a result text and builds its tree; false when it is not a readable result.
    bool LoadXml(const QByteArray &Text, std::int32_t RowCount);
    void SetupView();
    void SaveSplitters();
    void FreeByteView();

    // The row focused in the tree, or None.
    std::uint32_t FocusedRow() const;
    void SelectRowAtOffset(std::uint32_t Offset);

    ResultTreeModel *Model() const { return m_model.get(); }
    QTreeView *Xml_VST() const { return m_tree; }
    THexGrid_Frame *ByteView() const { return m_byteView; }
    QPlainTextEdit *Value_Memo() const { return m_valueMemo; }
    QPlainTextEdit *AddInfo_Memo() const { return m_addInfoMemo; }
    QToolButton *Expand_TB() const { return m_expandTB; }
    QToolButton *Collapse_TB() const { return m_collapseTB; }
    QToolButton *Xml_TB() const { return m_xmlTB; }
    QToolButton *Hex_TB() const { return m_hexTB; }
    QToolButton *Text_TB() const { return m_textTB; }
    QToolButton *Ascii_TB() const { return m_asciiTB; }
    QToolButton *CopyVal_TB() const { return m_copyValTB; }
    QToolButton *CopyInfo_TB() const { return m_copyInfoTB; }
    QSplitter *Splitter1() const { return m_splitter1; }
    QSplitter *Splitter2() const { return m_splitter2; }
    QSplitter *Splitter3() const { return m_splitter3; }

    // The registry names of the splitter positions, for this instance.
    static QString SplitterValueName(int Splitter);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Xml_VSTClick();
    void LoadResultInput();
    void MarkRowBytes(std::uint32_t Row);
    void SendByteViewCommand(const results::ByteViewCommand &Command);
    void ShowValue(std::uint32_t Row);
    void ShowDescription(std::uint32_t Row);
    void SelectRow(std::uint32_t Row);
    void KeepByteViewLayout();
    void ValueButtonClick(std::int32_t Mode);
    void Xml_TBClick();
    void ShowBuildFailure();
    void ReportBuildFailure();

    std::unique_ptr<ResultTreeModel> m_model;
    QTreeView *m_tree = nullptr;
    QPointer<THexGrid_Frame> m_byteView;
    QWidget *m_hexPanel = nullptr;
    QPlainTextEdit *m_valueMemo = nullptr;
    QPlainTextEdit *m_addInfoMemo = nullptr;
    QToolButton *m_expandTB = nullptr, *m_collapseTB = nullptr, *m_xmlTB = nullptr;
    QToolButton *m_hexTB = nullptr, *m_textTB = nullptr, *m_asciiTB = nullptr;
    QToolButton *m_copyValTB = nullptr, *m_copyInfoTB = nullptr;
    QButtonGroup *m_valueButtons = nullptr;
    QSplitter *m_splitter1 = nullptr, *m_splitter2 = nullptr, *m_splitter3 = nullptr;
    QWidget *m_topPanel = nullptr;
};
