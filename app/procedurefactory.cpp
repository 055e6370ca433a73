#include "app/procedurefactory.h"

#include "core/reportwizard.h"
#include "settings/customadminselection.h"
#include "settings/logindlg.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/alcwizard.h"
#include "wizards/distance/birdbathwzd.h"
#include "wizards/distance/smrcheckwzd.h"
#include "wizards/volumetric/fbcheck.h"
#include "wizards/volumetric/onepqvcwzd.h"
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
    if (kind == OnePointQvc)
        return new OnePtQvcWzd(parent);
    if (kind == FrontBackCheck)
        return new FbCheck(parent);
    if (kind == Report)
        return new newreport(parent);
    if (kind == Login)
        return new loginDlg(parent);
    if (kind == CustomSelection)
        return new customAdminSelection(parent);
    (void)kind;
    (void)parent;
    (void)sampler;
    return nullptr;
}
