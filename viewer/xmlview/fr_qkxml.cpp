#include "fr_qkxml.h"

#include "fr_xmlview.h"
#include "frm_search.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace xmlview {

TXmlFile_Frame::TXmlFile_Frame(QWidget *parent, QString dataFolder) : QWidget(parent), m_dataFolder(std::move(dataFolder))
{
    setObjectName(QStringLiteral("XmlFile_Frame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *top = new QWidget(this);
    top->setFixedHeight(30);
    auto *buttons = new QHBoxLayout(top);
    buttons->setContentsMargins(2, 2, 2, 2);
    const auto button = [top, buttons](const char *name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(top);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        buttons->addWidget(b);
        return b;
    };
    Expand_TB = button("Expand_TB", QStringLiteral("+"), QStringLiteral("Expand All"));
    Collapse_TB = button("Collapse_TB", QStringLiteral("-"), QStringLiteral("Collapse All"));
    Find_TB = button("Find_TB", QStringLiteral("Find"), QStringLiteral("Search"));
    Find_TB->setCheckable(true);
    buttons->addStretch();
    layout->addWidget(top);
    connect(Expand_TB, &QToolButton::clicked, this, &TXmlFile_Frame::Expand_TBClick);
    connect(Collapse_TB, &QToolButton::clicked, this, &TXmlFile_Frame::Collapse_TBClick);
    connect(Find_TB, &QToolButton::clicked, this, &TXmlFile_Frame::Find_TBClick);
}

TXmlFile_Frame::~TXmlFile_Frame()
{
    CloseXmlView();
}

TFltSearch_Form *TXmlFile_Frame::searchBox() const
{
    return m_searchBox;
}

TXmlView_Frame *TXmlFile_Frame::xmlView() const
{
    return m_view;
}

void TXmlFile_Frame::CreateXmlView(const QString &folder)
{
    m_folder = folder;
    if (m_dataFolder.isEmpty())
        m_dataFolder = folder;
    if (m_view)
        return;
    m_view = new TXmlView_Frame(m_dataFolder, this);
    layout()->addWidget(m_view);
}

void TXmlFile_Frame::CloseXmlView()
{
    delete m_view;
}

bool TXmlFile_Frame::ShowFile(const QString &fileName)
{
    CreateXmlView(m_folder);
    m_view->SetupXmlView(2);
    if (!m_view->LoadResultFile(fileName))
        return false;
    const ResultTree &tree = m_view->model()->tree();
    if (tree.document().nodeCount() + tree.document().attributeTotal() <= autoExpandRowLimit) {
        m_view->Expand_TBClick();
    } else if (tree.messageCount() <= autoExpandTopRowLimit) {
        for (int i = 0; i < tree.messageCount(); ++i)
            m_view->tree()->expand(m_view->model()->messageIndex(i));
        m_view->focusRow(tree.message(0));
    }
    return true;
}

void TXmlFile_Frame::setSearchBox(TFltSearch_Form *searchBox)
{
    if (m_searchBox)
        disconnect(m_searchBox, nullptr, this, nullptr);
    m_searchBox = searchBox;
    if (m_searchBox)
        connect(m_searchBox, &TFltSearch_Form::searchRequested, this, &TXmlFile_Frame::SearchXmlTree);
}

void TXmlFile_Frame::Expand_TBClick()
{
    if (m_view)
        m_view->Expand_TBClick();
}

void TXmlFile_Frame::Collapse_TBClick()
{
    if (m_view)
        m_view->Collapse_TBClick();
}

void TXmlFile_Frame::Find_TBClick()
{
    if (!m_searchBox)
        setSearchBox(new TFltSearch_Form(m_dataFolder, this));
    m_searchBox->show();
    m_searchBox->raise();
}

bool TXmlFile_Frame::SearchXmlTree()
{
    if (!m_view || !m_searchBox || !m_view->isDocumentLoaded())
        return false;
    const ResultTreeModel &model = *m_view->model();
    const TreeSearch search{m_searchBox->Search_ComboBox->currentText(), m_searchBox->Fwd_RB->isChecked(),
                            m_searchBox->Case_CB->isChecked()};
    const TreeRow found = xmlview::SearchXmlTree(model.tree(), model.hiddenMessages(), m_view->focusedRow(), search);
    if (!found.isNull())
        m_view->focusRow(found);
    else
        QMessageBox(QMessageBox::NoIcon, QString(), QStringLiteral("not found"), QMessageBox::Ok, m_searchBox).exec();
    m_view->tree()->viewport()->update();
    return !found.isNull();
}

} // namespace xmlview
