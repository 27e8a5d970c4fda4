#pragma once
// The dialog of one decoder list entry: name, library (with a preview of its messages),
// parameters and information. It only collects them; the decoder list frame applies them.
#include "plugins/pluginentryform.h"
#include "plugins/pluginsetup.h"

#include <QPointer>

class QListWidget;

class TDecoder_Form : public TPluginEntryForm
{
    Q_OBJECT
public:
    explicit TDecoder_Form(QWidget *parent = nullptr);

    QListWidget *Msg_ListBox;

    void PrepareAdd();
    void PrepareEdit(const TDecoderListEntry &Entry);
    TDecoderDraft Draft() const;
    // Takes Path as the library when its preview lists messages; else no library is chosen.
    void ChooseLibrary(const QString &Path);
    void OK_BitBtnClick();

protected:
    void libraryChosen(const QString &Path) override { ChooseLibrary(Path); }
};

extern QPointer<TDecoder_Form> Decoder_Form;
