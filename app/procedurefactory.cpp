/*
 * Creates the dialog or wizard for a Procedure kind, parented to the given widget so Qt deletes it
 * along with that parent. Every call builds a new object, and keeping it for later is up to the
 * caller. Only the diagnosis window and the home manager receive the data sampler; every other
 * kind ignores it. A kind with no branch here yields nullptr.
 */
#include "app/procedurefactory.h"

#include "core/reportwizard.h"
#include "datacollection/dynamicwzd.h"
#include "datacollection/sigmawzd.h"
#include "datacollection/staticwzd.h"
#include "datacollection/ttlwzd.h"
#include "settings/aboutdlg.h"
#include "settings/aboutzuqa.h"
#include "settings/customadminselection.h"
#include "settings/homemanager.h"
#include "settings/logindlg.h"
#include "settings/prmrecoverydlg.h"
#include "settings/qjogdlg.h"
#include "tuning/krw_encoder_calib.h"
#include "tuning/laseraligndlg.h"
#include "tuning/pid_tuning.h"
#include "tuning/pidcalidlg.h"
#include "tuning/tempcompstart.h"
#include "wizards/diagnostics/dataloggingclass.h"
#include "wizards/diagnostics/diagnosiswnd.h"
#include "wizards/diagnostics/diagnosticdatawzd.h"
#include "wizards/diagnostics/dynamicdatadlg.h"
#include "wizards/diagnostics/realtimedatadlg.h"
#include "wizards/distance/admvrfwzd.h"
#include "wizards/distance/alcwizard.h"
#include "wizards/distance/birdbathwzd.h"
#include "wizards/distance/smrcheckwzd.h"
#include "wizards/volumetric/fbcheck.h"
#include "wizards/volumetric/onepqvcwzd.h"
#include "wizards/volumetric/qvcwizard.h"

// The kinds are tested one by one, and each matching branch returns at once, so a kind builds
// exactly one widget and the order of the tests does not affect which one.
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
    // The diagnosis window takes the sampler ahead of its parent, unlike the widgets above, which
    // take only the parent.
    if (kind == Diagnosis)
        return new DiagnosisWnd(sampler, parent);
    if (kind == RealtimeData)
        return new realtimedatadlg(parent);
    if (kind == DiagnosticData)
        return new diagnosticDataWzd(parent);
    if (kind == DynamicData)
        return new dynamicDataDlg(parent);
    if (kind == DataLogging)
        return new DataLoggingClass(parent);
    if (kind == OnePointQvc)
        return new OnePtQvcWzd(parent);
    if (kind == FrontBackCheck)
        return new FbCheck(parent);
    // The Report kind builds a newreport, declared in core/reportwizard.h.
    if (kind == Report)
        return new newreport(parent);
    if (kind == Login)
        return new loginDlg(parent);
    if (kind == CustomSelection)
        return new customAdminSelection(parent);
    if (kind == PidTuning)
        return new PID_tuning(parent);
    if (kind == PidCalibration)
        return new pidcalidlg(parent);
    if (kind == LaserAlign)
        return new laseraligndlg(parent);
    if (kind == EncoderCalibration)
        return new krw_encoder_calib(parent);
    if (kind == TemperatureCompensation)
        return new TempCompStart(parent);
    // The four measurement wizards come from the datacollection namespace, hence the qualified
    // names.
    if (kind == StaticMeasure)
        return new datacollection::staticWzd(parent);
    if (kind == SigmaMeasure)
        return new datacollection::sigmaWzd(parent);
    if (kind == TtlMeasure)
        return new datacollection::ttlWzd(parent);
    if (kind == DynamicMeasure)
        return new datacollection::dynamicWzd(parent);
    // The home manager is the other kind that receives the sampler.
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
    // Any kind without a branch above returns nullptr, so a caller must check the result before
    // showing it or keeping it.
    return nullptr;
}
