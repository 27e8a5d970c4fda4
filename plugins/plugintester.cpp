#include "plugins/plugintester.h"

#include "plugins/msgpreparation.h"

#include <QFileInfo>

const std::vector<const char *> &TPluginTester::ProcessorExports()
{
    static const std::vector<const char *> names{"StartDataProcessorMsg",       "StartDataProcessorFile",
                                                 "GetDataProcessorID",          "GetDataProcessorDescription",
                                                 "SetupDataProcessorDialog",    "GetDataProcessorDialogHandle",
                                                 "InitDataProcessorDialog"};
    return names;
}

const std::vector<const char *> &TPluginTester::DecoderExports()
{
    static const std::vector<const char *> names{"StartDataProcessorMsg", "GetDataProcessorDescription",
                                                 "GetDecoderMessages"};
    return names;
}

TPluginTester::TPluginTester(std::vector<const char *> Exports, QString CopyFolder)
    : m_exports(std::move(Exports)), m_copyFolder(std::move(CopyFolder))
{
}

QStringList TPluginTester::Load(const QString &Path)
{
    QStringList log = Unload();
    QString file = Path;
    if (!m_copyFolder.isEmpty()) {
        // Our own module went with Unload, so its copy may be replaced.
        file = m_copyFolder + QStringLiteral("test_") + QFileInfo(Path).fileName();
        if (!plugins::CopyPluginFile(Path, file))
            file.clear();
    }
    m_module = file.isEmpty() ? nullptr : plugins::PluginModule::open(file);
    if (!m_module)
        return log << QStringLiteral("load library failed");
    log << QStringLiteral("load library ok");
    return log + CheckExports();
}

QStringList TPluginTester::Unload()
{
    m_entries.clear();
    if (!m_module)
        return {};
    // dlclose reports no failure that the module object would keep; once released it is freed.
    m_module.reset();
    return {QStringLiteral("free library ok")};
}

QStringList TPluginTester::CheckExports()
{
    QStringList log;
    m_entries.clear();
    for (const char *name : m_exports) {
        void *address = m_module ? m_module->symbol(name) : nullptr;
        if (address)
            m_entries[QByteArray(name)] = address;
        log << QLatin1String(name) + (address ? QStringLiteral(" ok") : QStringLiteral(" failed"));
    }
    return log;
}

bool TPluginTester::Resolved(const char *Name) const
{
    return m_entries.count(QByteArray(Name)) != 0;
}

QStringList TPluginTester::Description() const
{
    const auto describe = entry<GetDataProcessorDescription_t>("GetDataProcessorDescription");
    const char *text = describe ? describe() : nullptr;
    if (!text || !*text)
        return {QStringLiteral("result empty")};
    return {QString::fromLocal8Bit(text)};
}

static QStringList outputLines(const QString &Result, char *Buffer, std::int32_t Length)
{
    QStringList log{QStringLiteral("result: ") + Result};
    if (!Buffer)
        return log << QStringLiteral("processor output NULL");
    // Up to the reported length and never past the buffer; a text stops at its NUL.
    return log << QString::fromLocal8Bit(plugins::TakePluginText(Buffer, Length));
}

QStringList TPluginTester::StartMsg(const QByteArray &Data, const QByteArray &Param) const
{
    const auto start = entry<StartDataProcessorMsg_t>("StartDataProcessorMsg");
    if (!start)
        return {};
    char *out = nullptr;
    std::int32_t length = 0;
    const std::int32_t result = start(Data.constData(), Param.constData(), std::int32_t(Data.size()),
                                      std::int32_t(Param.size()), &out, &length);
    return outputLines(QString::number(result), out, length);
}

QStringList TPluginTester::DecoderMessages() const
{
    const auto messages = entry<GetDecoderMessages_t>("GetDecoderMessages");
    if (!messages)
        return {};
    char *out = nullptr;
    std::int32_t length = 0;
    const cp_bool result = messages(&out, &length);
    return outputLines(QString::number(int(result)), out, length);
}

QStringList TPluginTester::OpenDialog() const
{
    const auto open = entry<SetupDataProcessorDialog_t>("SetupDataProcessorDialog");
    if (open && !open(1, 0))
        return {QStringLiteral("failed")};
    return {};
}

QStringList TPluginTester::DialogHandle() const
{
    const auto handle = entry<GetDataProcessorDialogHandle_t>("GetDataProcessorDialogHandle");
    return handle ? QStringList{QStringLiteral("Handle: ") + QString::number(handle())} : QStringList{};
}

QStringList TPluginTester::InitDialog(const QByteArray &Text) const
{
    const auto init = entry<InitDataProcessorDialog_t>("InitDataProcessorDialog");
    if (!init)
        return {};
    return {QStringLiteral("result: ") + QString::number(init(Text.constData(), std::int32_t(Text.size())))};
}

static QByteArray upperHex(const QString &Text)
{
    return Text.toLocal8Bit().toHex().toUpper();
}

TProcTestInput ProcTestInput(const QString &Message, const QString &Params, bool CorvanaMode, bool MsgToHex,
                             bool ParamsToHex)
{
    TProcTestInput input{Message.toLocal8Bit(), Params.toLocal8Bit()};
    if (CorvanaMode) {
        if (MsgToHex)
            input.Data = upperHex(Message);
        if (ParamsToHex)
            input.Param = upperHex(Params);
        input.Param = ReplaceMsgPlaceholders(input.Param, input.Data);
    }
    return input;
}

TProcTestInput DecoderTestInput(const QString &Message, const QString &Params)
{
    return {Message.toLocal8Bit(), Params.isEmpty() ? QByteArray() : upperHex(Params)};
}
