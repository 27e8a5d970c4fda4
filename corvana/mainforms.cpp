#include "corvana/mainforms.h"

#include "corvana/frm_about.h"
#include "corvana/frm_addrepl.h"
#include "sharedforms/frm_coledit.h"
#include "corvana/frm_filelist.h"
#include "corvana/frm_license.h"
#include "corvana/frm_multifile.h"
#include "sharedforms/frm_wait.h"
#include "corvana/main.h"
#include "corvana/setting.h"
#include "filters/addstr.h"
#include "filters/frm_addlines.h"
#include "filters/frm_copyarea.h"
#include "filters/frm_fltapply.h"
#include "filters/frm_fltarea.h"
#include "filters/frm_fltlist.h"
#include "filters/frm_fltresult.h"
#include "filters/frm_savefltconfig.h"
#include "filters/frm_search.h"
#include "filters/stropt.h"
#include "live/frm_datagrab.h"
#include "live/frm_editctrl.h"
#include "live/frm_grabset.h"
#include "live/frm_livesrc.h"
#include "live/frm_player.h"
#include "live/frm_playerset.h"
#include "plugins/frm_decoder.h"
#include "plugins/frm_decoderbutton.h"
#include "plugins/frm_decoderset.h"
#include "plugins/frm_decprof.h"
#include "plugins/frm_directdecode.h"
#include "plugins/frm_filepreproc.h"
#include "plugins/frm_preproc.h"
#include "plugins/frm_preprocset.h"
#include "plugins/frm_procparams.h"
#include "plugins/frm_proctest.h"
#include "plugins/frm_setdecoderprof.h"
#include "plugins/frm_setviewerapp.h"
#include "plugins/frm_setviewerlist.h"
#include "plugins/frm_testdecoder.h"
#include "plugins/frm_xmlresult.h"

TFormSet::~TFormSet()
{
    // The last created goes first; the main window, created first, is destroyed last.
    while (!m_forms.empty())
        m_forms.pop_back();
}

TFormSet CreateForms(std::unique_ptr<ipc::channel::ChannelServer> Marker, const QStringList &Params)
{
    TFormSet set;
    auto mainForm = std::make_unique<TMain_Form>(std::move(Marker), Params);
    Main_Form = mainForm.get();
    set.m_forms.push_back(std::move(mainForm));
    const auto create = [&set]<typename Form>(QPointer<Form> &global) {
        auto form = std::make_unique<Form>();
        global = form.get();
        set.m_forms.push_back(std::move(form));
    };
    create(FilterResult_Form);
    create(Wait_Form);
    create(ColEdit_Form);
    create(Setting_Form);
    create(String_Form);
    create(FilterApply_Form);
    create(Addition_Form);
    create(FltArea_Form);
    create(CopyArea_Form);
    create(FltSearch_Form);
    create(FileList_Form);
    create(About_Form);
    create(License_Form);
    create(Decoder_Form);
    create(DecoderProf_Form);
    create(DecoderSet_Form);
    create(PreProcSet_Form);
    create(PreProc_Form);
    create(DirectDecode_Form);
    create(FilePreProc_Form);
    create(DecoderButton_Form);
    create(SetDecoderProf_Form);
    create(AddLines_Form);
    create(FltList_Form);
    create(SaveFltConfig_Form);
    create(Player_Form);
    create(SetupViewer_Form);
    create(ViewerEntry_Form);
    create(Grabber_Form);
    Main_Form->ConnectDirectDecoder(*DirectDecode_Form);
    Main_Form->ConnectFilePreProc(*FilePreProc_Form);
    create(LiveSrc_Form);
    create(GrabSet_Form);
    create(EditCtrl_Form);
    create(Add_Repl_Dialog);
    create(ProcTest_Form);
    create(TestDecoder_Form);
    create(PlayerSet_Form);
    create(ResultXml_Form);
    create(ProcParams_Form);
    create(MultiFile_Form);
    // The main window's create handler ran before the filter windows existed.
    Main_Form->AttachFilterWindows();
    return set;
}
