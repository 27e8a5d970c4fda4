#pragma once
// The engine of the plug-in test windows: a module of its own, its exports resolved by name, and
// every call's outcome as log lines. Independent of the bound decoder and of every processor slot.
// The module is a private copy of the entry's library when a copy folder is given, since the
// library lies in a folder that the set-up and other instances write to while the window is open.
#include "plugins/pluginlibrary.h"
#define CORVANA_PLUGIN_HOST
#include "plugins/sdk/corvana_plugin.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class TPluginTester
{
public:
    // The exports the processor window checks, and those of the decoder window, in log order.
    static const std::vector<const char *> &ProcessorExports();
    static const std::vector<const char *> &DecoderExports();

    // CopyFolder (ending with "/") receives the copy that is loaded; without one the library is
    // loaded where it lies.
    explicit TPluginTester(std::vector<const char *> Exports, QString CopyFolder = {});

    bool IsLoaded() const { return m_module != nullptr; }
    // "load library ok" followed by the export check, or "load library failed".
    QStringList Load(const QString &Path);
    // "free library ok" when a module was loaded; the entry points are forgotten.
    QStringList Unload();
    // One line per export: its name, a blank and ok or failed.
    QStringList CheckExports();
    bool Resolved(const char *Name) const;

    QStringList Description() const;
    // StartDataProcessorMsg with the lengths without NUL: "result: " n, then the output up to
    // the reported length (never past the buffer, up to a NUL), or "processor output NULL".
    // Nothing without the export.
    QStringList StartMsg(const QByteArray &Data, const QByteArray &Param) const;
    // GetDecoderMessages: "result: " and the Boolean's byte, then the text up to the reported
    // length, or "processor output NULL".
    QStringList DecoderMessages() const;
    QStringList OpenDialog() const;
    QStringList DialogHandle() const;
    QStringList InitDialog(const QByteArray &Text) const;

private:
    template<typename Function>
    Function entry(const char *Name) const
    {
        const auto it = m_entries.find(Name);
        return it == m_entries.end() ? nullptr : reinterpret_cast<Function>(it->second);
    }

    std::vector<const char *> m_exports;
    QString m_copyFolder;
    std::unique_ptr<plugins::PluginModule> m_module;
    std::map<QByteArray, void *> m_entries;
};

// The parameters and data the processor window's Start hands over: in Corvana mode the message
// and the parameters may be turned into upper-case hex text, and the parameters' placeholders
// are filled with the (possibly converted) message.
struct TProcTestInput
{
    QByteArray Data, Param;
};
TProcTestInput ProcTestInput(const QString &Message, const QString &Params, bool CorvanaMode, bool MsgToHex,
                             bool ParamsToHex);
// The decoder window's: a non-empty parameter text becomes its upper-case hex text.
TProcTestInput DecoderTestInput(const QString &Message, const QString &Params);
