#pragma once
// The add, edit, delete and check logic of the four plug-in lists (decoders, data processors,
// decoder profiles, result viewers), without widgets: the list frames and dialogs only collect
// the user's input, call these and show what they return. Every change is written to the list's
// file at once. Entries are named by id, so nothing here holds a reference across calls.
#include "engine/configlists.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>


// What a refused or failed operation tells the user; Ok when it went through.
struct TSetupResult
{
    enum Kind { Ok, Information, Error, Silent };
    Kind kind = Ok;
    QString caption;
    QString text;

    bool ok() const { return kind == Ok; }
    static TSetupResult okay() { return {}; }
    static TSetupResult info(QString text) { return {Information, QStringLiteral("Information"), std::move(text)}; }
    static TSetupResult error(QString caption, QString text) { return {Error, std::move(caption), std::move(text)}; }
    static TSetupResult silent() { return {Silent, {}, {}}; }
};

// Where a plug-in library chosen by the user is copied. A file that already lies in Folder is
// taken as it is. Otherwise the copy keeps the file's name unless an entry's library has that
// name, in which case it gets "<name>_<n>.<suffix>", so that a new library never swaps the code
// of an entry already listed. TakenBy tells whether a path is an entry's library.
QString PluginCopyTarget(const QString &Source, const QString &Folder,
                         const std::function<bool(const QString &Path)> &TakenBy);

// ---- Decoders ----

struct TDecoderDraft
{
    QString sName;
    QString sDllFn; // the library chosen, anywhere
    QString sAddInfo;
    QString sParam;
};

class TDecoderListSetup
{
public:
    TDecoderListSetup(QString ListFile, QString DllFolder);

    // The message names the library at Path offers, read through a module of its own, so the
    // decoder the instance decodes with stays as it is; empty when it cannot be loaded or lacks
    // the decode entry point.
    QStringList PreviewMessages(const QString &Path);
    // "decoder_" and a number taken from the decoder id counter.
    QString DefaultName();
    // Copies the library into the decoder folder, appends the entry and reads its messages
    // (RefreshDecoderMessages).
    // Nothing is added when the copy fails ("copy Decoder-DLL failed").
    TSetupResult Add(const TDecoderDraft &Draft, std::int32_t *NewIdx = nullptr);
    // Takes the texts; a library other than the entry's own is copied in and its messages read
    // again (*LibraryChanged then true). A copy never replaces the file of an entry, its own
    // included, so no running copy of the program loses the code it has mapped. Profiles and
    // buttons keep their decoder id and SID and find their message again by them. A failed copy
    // keeps the old library and messages.
    TSetupResult Edit(std::int32_t Idx, const TDecoderDraft &Draft, bool *LibraryChanged = nullptr);
    // The built-in entry and a decoder that a profile decodes with cannot be deleted.
    TSetupResult DeleteRefusal(std::int32_t Idx) const;
    // Removes the entry (the library copy stays) and writes the list.
    TSetupResult Delete(std::int32_t Idx);

private:
    TSetupResult save();

    QString m_listFile, m_dllFolder;
};

// ---- Data processors ----

struct TPreprocDraft
{
    QString sName;
    QString sDllFn;
    QString sAddInfo;
    QString sParam;
};

class TPreprocListSetup
{
public:
    TPreprocListSetup(QString ListFile, QString DllFolder);

    // The checks of the entry dialog's OK, in order; the first failure.
    TSetupResult CheckDraft(const TPreprocDraft &Draft, bool IsNewEntry) const;
    TSetupResult Add(const TPreprocDraft &Draft, std::int32_t *NewIdx = nullptr);
    TSetupResult EditRefusal(std::int32_t Idx) const;
    // The texts are stored whatever the copy did; a library that lies in the processor folder
    // already is taken as the entry's library without a copy. Copies are made as in
    // TDecoderListSetup::Edit.
    TSetupResult Edit(std::int32_t Idx, const TPreprocDraft &Draft);
    // Silent for the built-in entry; refused while a profile uses it before or after decoding.
    TSetupResult DeleteRefusal(std::int32_t Idx) const;
    TSetupResult Delete(std::int32_t Idx);

private:
    TSetupResult save();

    QString m_listFile, m_dllFolder;
};

// ---- Decoder profiles ----

class TProfileListSetup
{
public:
    explicit TProfileListSetup(QString ListFile);

    // A profile as the Add dialog opens it: the next id (not yet taken) and its default name.
    TProfileEntry NewDraft() const;
    // Appends Draft with the next id; returns that id.
    std::int32_t Add(const TProfileEntry &Draft);
    // A copy of the profile with the next id, named after the source; -1 for the built-in entry.
    std::int32_t Duplicate(std::int32_t Idx);
    // Every field of Draft but the id goes into the profile; false for the built-in entry.
    bool Edit(std::int32_t Idx, const TProfileEntry &Draft);
    // Only the built-in entry is refused; the first profile (id 0) can be deleted like any other.
    TSetupResult DeleteRefusal(std::int32_t Idx) const;
    TSetupResult Delete(std::int32_t Idx);
    TSetupResult Save();

private:
    QString m_listFile;
};

// ---- Result viewers ----

struct TResultViewerDraft
{
    QString sName;
    QString sFn;
    QString sParam;
    QString sInfo;
};

class TResultViewerListSetup
{
public:
    explicit TResultViewerListSetup(QString ListFile);

    // The program must exist; an empty name or parameter line gets its default.
    TSetupResult CheckDraft(const TResultViewerDraft &Draft) const;
    TSetupResult Add(const TResultViewerDraft &Draft, std::int32_t *NewIdx = nullptr);
    // False for the two built-in entries, which are never edited.
    bool IsEditable(std::int32_t Idx) const;
    TSetupResult Edit(std::int32_t Idx, const TResultViewerDraft &Draft);
    TSetupResult DeleteRefusal(std::int32_t Idx) const;
    TSetupResult Delete(std::int32_t Idx);

private:
    TSetupResult save();
    void apply(TResultViewerEntry &Entry, const TResultViewerDraft &Draft) const;

    QString m_listFile;
};

// The decoder buttons' ids of decoders and profiles that no longer exist become -1.
void ValidateDecoderButtonIds();
