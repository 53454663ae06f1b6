/*
 * Lists the windows as base class pointers for code that treats them alike. The conversions need
 * the complete classes, hence the many includes.
 */
#include "mainwindow/window_set.h"

#include "editors/data_window.h"
#include "editors/schott_window.h"
#include "evaluation/psf_window.h"
#include "evaluation/spot_window.h"
#include "mainwindow/descr_window.h"
#include "mainwindow/info_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/options_dialog.h"
#include "synthesis/achr_window.h"
#include "synthesis/cass_window.h"
#include "synthesis/fraunh_window.h"
#include "synthesis/kavrin_window.h"
#include "synthesis/schmidt_cass_window.h"
#include "synthesis/schmidt_window.h"

namespace kv {

// Kept by hand in step with the Workbench constructor. Entries are null until their window has
// been created.
std::vector<QWidget*> WindowSet::inOrder() const
{
    return {Kestrovalin, OptSys,      SpotForm,   PSFForm,    Options,     DescrForm,  KavCasForm, AchrForm,
            CassForm,    KavTriForm,  InfoForm,   SchottForm, SchmidtForm, FraunhForm, DataForm,   SchmidtCassForm};
}

// SchmidtCassForm is left out: it is created without the model and assistant links these six
// receive.
std::vector<AssistantWindow*> WindowSet::assistants() const
{
    return {KavCasForm, AchrForm, CassForm, KavTriForm, SchmidtForm, FraunhForm};
}

} // namespace kv
