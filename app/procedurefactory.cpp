#include "app/procedurefactory.h"

#include "core/reportwizard.h"
#include "settings/aboutdlg.h"
#include "settings/aboutzuqa.h"
#include "settings/customadminselection.h"
#include "settings/homemanager.h"
#include "settings/logindlg.h"
#include "settings/prmrecoverydlg.h"
#include "settings/qjogdlg.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/alcwizard.h"
#include "wizards/distance/birdbathwzd.h"
#include "wizards/distance/smrcheckwzd.h"
#include "wizards/volumetric/qvcwizard.h"

QWidget *ProcedureFactory::create(Procedure kind, QWidget *parent, DataSampler *sampler)
{
    // The dialogs join here as they are written.
    if (kind == Birdbath)
        return new birdbathwzd(parent);
    if (kind == SmrCheck)
        return new SMRCheckWzd(parent);
    if (kind == AdmVerify)
        return new AdmVrfWzd(parent);
    if (kind == AdmLinear)
        return new ALCWizard(parent);
    if (kind == FullQvc)
        return new QvcWizard(parent);
    if (kind == Report)
        return new newreport(parent);
    if (kind == Login)
        return new loginDlg(parent);
    if (kind == CustomSelection)
        return new customAdminSelection(parent);
    if (kind == HomeManager)
        return new homeManager(sampler, parent);
    if (kind == Jog)
        return new QJogDlg(parent);
    if (kind == PrmRecovery)
        return new PRMRecoveryDlg(parent);
    if (kind == AboutTracker)
        return new AboutDlg(parent);
    if (kind == AboutSoftware)
        return new aboutZuqa(parent);
    (void)kind;
    (void)parent;
    (void)sampler;
    return nullptr;
}
