#pragma once
// The search dialog: a pattern typed as hex digits or as text, mirrored into the other edit,
// searched from the cursor or from the start; a gauge in its status bar shows a file search.
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace nibblet {

class THexGrid;

class TSearch_Form : public QDialog
{
    Q_OBJECT
public:
    TSearch_Form(THexGrid *Grid, QWidget *parent);

    // The main window's state: the shown file's name (empty for clipboard data), the
    // `SearchBegin` flag and the next search start.
    std::function<QString()> FileName = [] { return QString(); };
    std::function<bool()> SearchBegin = [] { return true; };
    std::function<void(bool)> SetSearchBegin;
    std::function<void(std::int64_t)> SetNextSearchStart;

    QRadioButton *Hex_RB;
    QLineEdit *HexSearch_Edit;
    QRadioButton *Ascii_RB;
    QLineEdit *AsciiSearch_Edit;
    QCheckBox *Begin_CB;
    QPushButton *Search_BitBtn;
    QPushButton *Cancel_BitBtn;
    QProgressBar *Search_Gauge;

    void Search();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ApplyEditModes();
    void HexEdited(const QString &Text);
    void AsciiEdited(const QString &Text);
    std::int64_t CursorStart() const;

    THexGrid *m_grid;
    QByteArray m_pattern;
};

} // namespace nibblet
