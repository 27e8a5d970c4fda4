#include "viewer/pageguard.h"

#include "components/OwnMsgDlg.h"
#include "platform/memoryavailable.h"
#include "viewer/engine/pagememory.h"

#include <QFileInfo>

namespace pagelyn {

namespace {

constexpr std::int32_t ErrorType = 1;
constexpr std::int32_t ConfirmationType = 3;

int answer(TMsgDlg &Dialog)
{
    Dialog.form()->OnShow = [&Dialog](QObject *Sender) { Dialog.DialogShow(Sender); };
    return Dialog.form()->exec();
}

void refuse(const QString &Text)
{
    TMsgDlg refusal(ErrorType, QStringLiteral("Error"), Text, QStringLiteral("OK"), {}, {}, 1, 0, 0, 0);
    answer(refusal);
}

} // namespace

QString MemorySizeText(std::int64_t Bytes)
{
    constexpr double MB = 1 << 20;
    constexpr double GB = 1 << 30;
    if (Bytes < std::int64_t(GB))
        return QStringLiteral("%1 MB").arg(std::max<std::int64_t>(1, std::int64_t(double(Bytes) / MB + 0.5)));
    return QStringLiteral("%1 GB").arg(double(Bytes) / GB, 0, 'f', 1);
}

PageMemoryGuard::PageMemoryGuard() : m_availableMemory(platform::availableMemory) {}

PageMemoryGuard::PageMemoryGuard(MemorySource AvailableMemory) : m_availableMemory(std::move(AvailableMemory)) {}

bool PageMemoryGuard::MayShow(const QString &Path) const
{
    const std::int64_t pageBytes = QFileInfo(Path).size();
    const std::optional<std::int64_t> available = m_availableMemory();
    const PageMemoryJudgement judgement = JudgePageShowing(pageBytes, available);
    if (judgement.showing == PageShowing::Show)
        return true;
    const QString pageSize = QStringLiteral("The HTML page is %1 large: ").arg(MemorySizeText(pageBytes));
    if (judgement.showing == PageShowing::RefuseForEngine) {
        refuse(pageSize + QStringLiteral("the browser engine cannot show pages above %1!")
                              .arg(MemorySizeText(LargestShownPage())));
        return false;
    }
    const QString sizes = pageSize + QStringLiteral("showing it needs about %1 of memory, ").arg(MemorySizeText(judgement.neededBytes));
    if (judgement.showing == PageShowing::RefuseForMemory) {
        refuse(sizes + QStringLiteral("but only %1 are available!").arg(MemorySizeText(*available)));
        return false;
    }
    // "No" has the focus: a key pressed in passing starts nothing.
    TMsgDlg question(ConfirmationType, QStringLiteral("Confirmation"),
                     sizes + QStringLiteral("%1 are available.\n\nShow it anyway?").arg(MemorySizeText(*available)),
                     QStringLiteral("Yes"), QStringLiteral("No"), {}, 2, 0, 0, 0);
    return answer(question) == msgdlg::resultOfButton(2, 1);
}

} // namespace pagelyn
