#include "filtername.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace xmlview {
namespace {

const QColor maroon(0x80, 0x00, 0x00);
const QColor navy(0x00, 0x00, 0x80);
constexpr int indexRole = Qt::UserRole;
const QColor selectedBranch(0xFF, 0x85, 0x9B);

// The focused tree writes its selected node white, or pink when the node has children.
class SelectedNodeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor text = index.model()->hasChildren(index) ? selectedBranch : QColor(Qt::white);
        option->palette.setColor(QPalette::Active, QPalette::HighlightedText, text);
    }
};

} // namespace

TFilterName_Form::TFilterName_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FilterName_Form"));
    setWindowTitle(QStringLiteral("Parameter Longnames"));
    resize(360, 460);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    QAction *expand = toolBar->addAction(QStringLiteral("Expand"));
    expand->setObjectName(QStringLiteral("Expand_TB"));
    QAction *collapse = toolBar->addAction(QStringLiteral("Collapse"));
    collapse->setObjectName(QStringLiteral("Collapse_TB"));
    layout->addWidget(toolBar);

    VST = new QTreeWidget(this);
    VST->setObjectName(QStringLiteral("VST"));
    VST->setColumnCount(1);
    VST->setHeaderLabels({QStringLiteral("Parameter")});
    VST->setItemDelegate(new SelectedNodeDelegate(VST));
    layout->addWidget(VST, 1);

    m_editPanel = new QWidget(this);
    m_editPanel->setFixedHeight(30);
    Longname_Edit = new QLineEdit(m_editPanel);
    Longname_Edit->setObjectName(QStringLiteral("Longname_Edit"));
    Longname_Edit->setReadOnly(true);
    connect(Longname_Edit, &QLineEdit::textChanged, Longname_Edit, &QLineEdit::setToolTip);
    layout->addWidget(m_editPanel);

    m_buttonPanel = new QWidget(this);
    m_buttonPanel->setFixedHeight(40);
    m_ok = new QPushButton(QStringLiteral("OK"), m_buttonPanel);
    m_ok->setObjectName(QStringLiteral("OK_Button"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_buttonPanel);
    m_cancel->setObjectName(QStringLiteral("Cancel_Button"));
    layout->addWidget(m_buttonPanel);

    connect(expand, &QAction::triggered, VST, &QTreeWidget::expandAll);
    connect(collapse, &QAction::triggered, VST, &QTreeWidget::collapseAll);
    connect(m_ok, &QPushButton::clicked, this, &TFilterName_Form::OkClick);
    connect(VST, &QTreeWidget::itemDoubleClicked, this, &TFilterName_Form::OkClick);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_result.clear();
        reject();
    });
    connect(VST, &QTreeWidget::itemClicked, this, [this] {
        m_result = FocusedName();
        Longname_Edit->setText(m_result);
    });
}

void TFilterName_Form::showEvent(QShowEvent *event)
{
    Longname_Edit->clear();
    m_result.clear();
    if (!m_treeBuilt)
        BuildTree();
    QDialog::showEvent(event);
}

void TFilterName_Form::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Longname_Edit->setGeometry(5, 4, m_editPanel->width() - 10, 22);
    const int y = (m_buttonPanel->height() - 25) / 2;
    m_cancel->setGeometry(m_buttonPanel->width() - 10 - 75, y, 75, 25);
    m_ok->setGeometry(m_cancel->x() - 10 - 75, y, 75, 25);
}

void TFilterName_Form::BuildTree()
{
    VST->clear();
    m_names = BuildLongNameTree(NameList ? NameList() : QStringList());
    std::vector<QTreeWidgetItem *> items(m_names.nodes.size(), nullptr);
    for (std::size_t i = 0; i < m_names.nodes.size(); ++i) {
        const LongNameNode &node = m_names.nodes[i];
        auto *item = node.parent < 0 ? new QTreeWidgetItem(VST) : new QTreeWidgetItem(items[std::size_t(node.parent)]);
        item->setText(0, node.segment);
        item->setData(0, indexRole, int(i));
        item->setForeground(0, node.children.empty() ? navy : maroon);
        items[i] = item;
    }
    m_treeBuilt = true;
}

QString TFilterName_Form::FocusedName() const
{
    const QTreeWidgetItem *item = VST->currentItem();
    return item ? m_names.fullName(item->data(0, indexRole).toInt()) : QString();
}

void TFilterName_Form::OkClick()
{
    m_result = FocusedName();
    accept();
}

} // namespace xmlview
