#include "plugins/pluginlistframe.h"

#include "sharedforms/datadefs.h"
#include "routines/formplacement.h"
#include "plugins/pluginsetup.h"
#include "platform/colorref.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr platform::ColorRef kRowColor = 0x800000;
constexpr platform::ColorRef kNameColor = 0x000080;
constexpr platform::ColorRef kCream = 0xF0FCFF;
} // namespace

QString LibraryColumnText(const QString &Path)
{
    return QFileInfo(Path).fileName();
}

TPluginListFrame::TPluginListFrame(QWidget *parent) : QWidget(parent)
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(30);
    Tree = new QTreeWidget(this);
    Tree->setRootIsDecorated(true);
    // The expand buttons go with the name column, not the row number.
    Tree->setTreePosition(1);
    Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tree->setAllColumnsShowFocus(true);
    Tree->header()->setStretchLastSection(true);
    Tree->header()->setSectionsMovable(true);
    QPalette palette = Tree->palette();
    palette.setColor(QPalette::Base, platform::toQColor(kCream));
    palette.setColor(QPalette::Highlight, platform::toQColor(kRowColor));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    Tree->setPalette(palette);
    QFont header = Tree->header()->font();
    header.setBold(true);
    Tree->header()->setFont(header);
    Info_Label = new QLabel(QStringLiteral("Add. Info"), this);
    Info_Memo = new QPlainTextEdit(this);
    Info_Memo->setObjectName(QStringLiteral("Info_Memo"));
    Info_Memo->setReadOnly(true);
    Info_Memo->setFixedHeight(60);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(Panel1);
    layout->addWidget(Tree, 1);
    layout->addWidget(Info_Label);
    layout->addWidget(Info_Memo);
}

QToolButton *TPluginListFrame::addToolButton(const char *Name, const QString &Hint, const QString &Text)
{
    auto *button = new QToolButton(Panel1);
    button->setObjectName(QLatin1String(Name));
    button->setToolTip(Hint);
    button->setText(Text);
    button->setAutoRaise(true);
    button->setGeometry(m_nextButtonX, 2, 60, 26);
    m_nextButtonX += 62;
    return button;
}

void TPluginListFrame::placeToolButtons()
{
    int x = 4;
    for (QToolButton *button : Panel1->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        button->move(x, 2);
        x += button->width() + 2;
    }
}

void TPluginListFrame::setColumns(const QStringList &Headers)
{
    Tree->setColumnCount(int(Headers.size()) + 1);
    Tree->setHeaderLabels(QStringList{QString()} + Headers);
    Tree->setColumnWidth(0, 40);
}

QTreeWidgetItem *TPluginListFrame::addRow(QTreeWidgetItem *Parent, std::int32_t Idx, const QStringList &Texts,
                                          bool BoldName)
{
    auto *row = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(Tree);
    row->setData(0, IdxRole, Idx);
    row->setData(0, KindRole, Parent ? 1 : 0);
    for (int column = 0; column < Tree->columnCount(); ++column)
        row->setForeground(column, platform::toQColor(kRowColor));
    for (int k = 0; k < Texts.size(); ++k)
        row->setText(k + 1, Texts[k]);
    if (BoldName) {
        QFont bold = Tree->font();
        bold.setBold(true);
        row->setFont(1, bold);
        row->setForeground(1, platform::toQColor(kNameColor));
    }
    return row;
}

void TPluginListFrame::renumber()
{
    for (int k = 0; k < Tree->topLevelItemCount(); ++k)
        Tree->topLevelItem(k)->setText(0, QString::number(k));
}

void TPluginListFrame::focusRow(QTreeWidgetItem *Row, const QString &Info)
{
    Tree->clearSelection();
    Tree->setCurrentItem(Row);
    if (Row)
        Row->setSelected(true);
    Info_Memo->setPlainText(Row ? Info : QString());
}

QTreeWidgetItem *TPluginListFrame::rowOf(std::int32_t Idx) const
{
    for (int k = 0; k < Tree->topLevelItemCount(); ++k)
        if (Tree->topLevelItem(k)->data(0, IdxRole).toInt() == Idx)
            return Tree->topLevelItem(k);
    return nullptr;
}

bool TPluginListFrame::HasFocusedRow() const
{
    return Tree->currentItem() != nullptr;
}

std::int32_t TPluginListFrame::FocusedIdx(std::int32_t Fallback) const
{
    const QTreeWidgetItem *row = Tree->currentItem();
    return row ? row->data(0, IdxRole).toInt() : Fallback;
}

void TPluginListFrame::loadColumnWidths(const QString &Name1, const QString &Name2)
{
    Tree->setColumnWidth(0, 40);
    if (!InstanceRegKeyOpens())
        return;
    const int w1 = ReadRegInt(Name1, -1), w2 = ReadRegInt(Name2, -1);
    if (w1 >= 0)
        Tree->setColumnWidth(1, w1);
    if (w2 >= 0)
        Tree->setColumnWidth(2, w2);
}

void TPluginListFrame::saveColumnWidths(const QString &Name1, const QString &Name2) const
{
    WriteRegInts({{Name1, Tree->columnWidth(1)}, {Name2, Tree->columnWidth(2)}});
}

void TPluginListFrame::SetEditable(bool Value)
{
    m_editable = Value;
    for (QToolButton *button : {m_editButton, m_deleteButton})
        if (button)
            button->setEnabled(Value);
}

void ShowSetupResult(const TSetupResult &Result)
{
    if (Result.ok() || Result.kind == TSetupResult::Silent)
        return;
    MsgDialog(Result.kind == TSetupResult::Information ? 2 : 1, Result.caption, Result.text, QStringLiteral("OK"),
              QString(), QString(), 0, 0, 0, 1);
}

bool ConfirmDelete(const QString &Caption, const QString &Text)
{
    return MsgDialog(3, Caption, Text, QStringLiteral("Yes"), QStringLiteral("Cancel"), QString(), 0, 0, 0, 2) == 1;
}
