#include "windows/main/window_set.h"

#include "windows/editors/data_window.h"
#include "windows/editors/schott_window.h"
#include "windows/evaluation/psf_window.h"
#include "windows/evaluation/spot_window.h"
#include "windows/main/descr_window.h"
#include "windows/main/info_window.h"
#include "windows/main/main_window.h"
#include "windows/main/options_dialog.h"
#include "windows/synthesis/achr_window.h"
#include "windows/synthesis/cass_window.h"
#include "windows/synthesis/fraunh_window.h"
#include "windows/synthesis/kavrin_window.h"
#include "windows/synthesis/schmidt_cass_window.h"
#include "windows/synthesis/schmidt_window.h"

namespace kv {

std::vector<QWidget*> WindowSet::inOrder() const
{
    return {Kestrovalin, OptSys,      SpotForm,   PSFForm,    Options,     DescrForm,  KavCasForm, AchrForm,
            CassForm,    KavTriForm,  InfoForm,   SchottForm, SchmidtForm, FraunhForm, DataForm,   SchmidtCassForm};
}

std::vector<AssistantWindow*> WindowSet::assistants() const
{
    return {KavCasForm, AchrForm, CassForm, KavTriForm, SchmidtForm, FraunhForm};
}

} // namespace kv
