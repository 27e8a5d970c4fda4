#pragma once
// The block marker dialog: block colouring on or off, the first block's offset, the block size
// and the colour; OK stores them in the settings.
#include "hexdump/editpair.h"
#include "hexdump/nibbletsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>

#include <functional>

namespace nibblet {

class TBlock_Form : public QDialog
{
    Q_OBJECT
public:
    TBlock_Form(TNibbletSettings &Settings, QWidget *parent = nullptr);

    // Asked when the dialog shows and by "current".
    std::function<std::int64_t()> DataSize = [] { return std::int64_t(0); };
    std::function<std::int64_t()> CursorOffset = [] { return std::int64_t(0); };

    QCheckBox *Activate_CB;
    QLineEdit *OffHex_Edit;
    QLineEdit *OffDec_Edit;
    QPushButton *BitBtn1;
    QLineEdit *SizeHex_Edit;
    QLineEdit *SizeDec_Edit;
    QComboBox *Block_ColorBox;
    QPushButton *OK_BitBtn;

    std::uint32_t ChosenColor() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowColor(std::uint32_t Color);
    void Store();

    TNibbletSettings &m_settings;
    EditPair *m_offset;
    EditPair *m_size;
};

} // namespace nibblet
