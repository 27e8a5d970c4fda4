#include "corvana/loaderprompts.h"

#include "sharedforms/datadefs.h"

#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

constexpr std::int32_t kTextOnlyWait = 1;

} // namespace

TLogLoader::Hooks WindowLoaderHooks(QWidget *WaitAnchor, std::function<void()> ReleasingView)
{
    TLogLoader::Hooks hooks;
    hooks.ReleasingView = std::move(ReleasingView);
    hooks.Ask = [](const MsgDialogQuestion &question) { return MsgDialog(question); };
    // The anchor may be gone by the time a later load starts.
    const QPointer<QWidget> anchor(WaitAnchor);
    hooks.WaitStarts = [anchor] { ShowWaitForm(kTextOnlyWait, anchor.data()); };
    hooks.WaitEnds = [] { HideWaitForm(); };
    return hooks;
}
