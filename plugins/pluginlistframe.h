#pragma once
// What the decoder, processor, profile and result viewer list frames share: the tool bar, the
// tree with its numbered rows and row colours, the information memo under it, and the column
// widths kept in the instance's registry key. Rows carry the entry's id, never a pointer.
#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class TPluginListFrame : public QWidget
{
    Q_OBJECT
public:
    // Item data roles of a row.
    static constexpr int IdxRole = Qt::UserRole;      // the entry's idx
    static constexpr int KindRole = Qt::UserRole + 1; // 0 entry row, 1 message row
    static constexpr int SidRole = Qt::UserRole + 2;  // the message's SID on a message row

    explicit TPluginListFrame(QWidget *parent = nullptr);

    QWidget *Panel1;
    QTreeWidget *Tree;
    QLabel *Info_Label;
    QPlainTextEdit *Info_Memo;

    virtual void InitList() = 0;
    virtual void ShowList() = 0;
    virtual void CloseList() = 0;
    // Edit and Delete on or off (a chooser never edits); Add, Test and Duplicate stay.
    void SetEditable(bool Value);
    bool Editable() const { return m_editable; }

    // The focused row's entry idx; Fallback without a focused row.
    std::int32_t FocusedIdx(std::int32_t Fallback = -2) const;
    bool HasFocusedRow() const;

protected:
    // A flat tool button of the tool bar, placed after the ones before it.
    QToolButton *addToolButton(const char *Name, const QString &Hint, const QString &Text);
    // Headers of the columns; column 0 (the row number, 40 pixels, no header) comes first.
    void setColumns(const QStringList &Headers);
    // A row of the tree: the row number in column 0, texts in the others, the name column bold.
    QTreeWidgetItem *addRow(QTreeWidgetItem *Parent, std::int32_t Idx, const QStringList &Texts, bool BoldName);
    // Numbers the top-level rows 0, 1, 2, ... in order.
    void renumber();
    // Focuses and selects Row (none: no row) and shows Info in the memo.
    void focusRow(QTreeWidgetItem *Row, const QString &Info);
    // The top-level row of Idx; nullptr when none.
    QTreeWidgetItem *rowOf(std::int32_t Idx) const;
    // Column 0 at 40 pixels; columns 1 and 2 from the registry values (a missing one leaves its
    // width), written back by saveColumnWidths.
    void loadColumnWidths(const QString &Name1, const QString &Name2);
    void saveColumnWidths(const QString &Name1, const QString &Name2) const;
    // Lines the tool buttons up from x = 4, 2 pixels apart.
    void placeToolButtons();

    QToolButton *m_editButton = nullptr, *m_deleteButton = nullptr;

private:
    int m_nextButtonX = 4;
    bool m_editable = true;
};

// A flat list of entries of one configuration list (processors, profiles, result viewers).
class TEntryListFrame : public TPluginListFrame
{
    Q_OBJECT
public:
    using TPluginListFrame::TPluginListFrame;
    // The entry to focus at ShowList (none: the first row); after CloseList the focused one.
    std::optional<std::int32_t> SelectedEntry;
};

// The file name part of a path, as the library columns show it.
QString LibraryColumnText(const QString &Path);

struct TSetupResult;
// Tells the user why an operation was refused or failed; nothing for a success or a silent refusal.
void ShowSetupResult(const TSetupResult &Result);
// The confirmation "Yes" / "Cancel" box; true for Yes.
bool ConfirmDelete(const QString &Caption, const QString &Text);
