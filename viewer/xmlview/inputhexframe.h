#pragma once
// The file viewer's hex grid frame with its bit view as the "Input Data" window's grid: the
// frame's messages reach the view's notify target, the view's commands reach the frame.
#include "inputgrid.h"
#include "viewer/hexframe/fr_HexGrid.h"

namespace pagelyn {
class HexGridNotifySink;
}

namespace xmlview {

class InputHexFrame : public pagelyn::THexGrid_Frame, public InputByteGrid
{
    Q_OBJECT

public:
    explicit InputHexFrame(QWidget *parent = nullptr);

    QWidget *widget() override { return this; }
    void setNotifyTarget(GridNotifyTarget *target) override { m_target = target; }
    void Setup(const InputGridSetup &setup) override;
    void GoToOffset(bool select, std::int64_t offset) override;
    void SetMarkRange(std::int64_t length, std::int64_t middle, std::uint16_t flags, std::int64_t prefix) override;
    void SetStructuredMark(bool on) override;
    void SelectBits(std::int64_t firstBit, std::int64_t count) override;
    void StopNotify() override;

private:
    pagelyn::HexGridNotifySink *m_sink;
    GridNotifyTarget *m_target = nullptr;
};

} // namespace xmlview
