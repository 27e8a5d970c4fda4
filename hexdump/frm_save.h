#pragma once
// The save dialog: all or the marked bytes, as hex text (plain or comma-separated with a
// prefix) or binary, replacing or appending to a file. The writing runs in a background thread
// while the wait window shows its progress; what went wrong is said afterwards.
#include "hexdump/savethread.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace nibblet {

class THexGrid;

// The borderless wait window with its gauge.
class TWait_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TWait_Form(QWidget *parent);
    void OnSaveProgress(std::int64_t Chunks, std::int64_t Done);
    QProgressBar *Gauge;
};

class TSave_Form : public QDialog
{
    Q_OBJECT
public:
    TSave_Form(THexGrid *Grid, QWidget *parent);

    // The shown file (refused as a target); empty for clipboard data.
    std::function<QString()> ShownFile = [] { return QString(); };
    // The file dialog's choice; empty when cancelled.
    std::function<QString()> AskSavePath;
    std::function<void(const QString &Text)> OnError;

    QRadioButton *All_RB;
    QRadioButton *Sel_RB;
    QRadioButton *Hex_RB;
    QRadioButton *Bin_RB;
    QCheckBox *Append_CB;
    QCheckBox *Csv_CB;
    QCheckBox *Prfx_CB;
    QLineEdit *Prfx_Edit;
    QPushButton *Save_BitBtn;
    QPushButton *Cancel_BitBtn;

    // Writes Length bytes from Start to Path with the dialog's choices; returns when done.
    SaveOutcome StartSave(const QString &Path, bool Binary, std::int64_t Length, std::int64_t Start);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Save();
    THexGrid *m_grid;
};

} // namespace nibblet
