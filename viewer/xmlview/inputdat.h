#pragma once
// The "Input Data" window of the XML view: the decoded message's bytes in a byte grid, which
// marks the selected row's bytes and reports the byte the user picks.
#include "inputgrid.h"
#include "toolwindow.h"

#include <memory>

namespace xmlview {

class TInputData_Form : public TToolWindow
{
    Q_OBJECT

public:
    // Without a grid the window hosts the file viewer's hex grid frame.
    explicit TInputData_Form(QWidget *parent = nullptr, std::unique_ptr<InputByteGrid> grid = {});
    ~TInputData_Form() override;

    InputByteGrid *HexGrid_Frame() const { return m_grid.get(); }
    // What the grid is set up with at every showing.
    void setGridSetup(const InputGridSetup &setup) { m_setup = setup; }
    const InputGridSetup &gridSetup() const { return m_setup; }
    // Sets the grid up again with the current setup (the window is already shown).
    void refresh();

    // The view's commands for the grid: 161, 162 (length and middle packed in the value), 164
    // and 165 go on to the grid, the rest is ignored.
    void InputDataNotify(int code, std::int64_t argument, std::int64_t value);

protected:
    void showEvent(QShowEvent *event) override;
    void beforeClose() override;

private:
    std::unique_ptr<InputByteGrid> m_grid;
    InputGridSetup m_setup;
};

} // namespace xmlview
