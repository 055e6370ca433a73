// Builds the wizards and dialogs the main window opens. The main window asks
// only this factory, so a test can hand it stand-ins. A kind this build has
// no dialog for gives nullptr, and its launcher then opens nothing.
#pragma once

class DataSampler;
class QWidget;

class ProcedureFactory {
public:
    enum Procedure {
        FullQvc,        // QvcWizard
        OnePointQvc,    // OnePtQvcWzd
        FrontBackCheck, // FbCheck
        AdmLinear,      // ALCWizard
        Birdbath,       // birdbathwzd
        AdmVerify,
        SmrCheck,
        Diagnosis,   // needs the sampler
        HomeManager, // needs the sampler
        Jog,
        RealtimeData,
        DataLogging,
        DynamicData,
        DiagnosticData,
        SigmaMeasure,
        StaticMeasure,
        DynamicMeasure,
        TtlMeasure,
        PidTuning,
        PidCalibration,
        LaserAlign,
        EncoderCalibration,
        TemperatureCompensation,
        Login,
        CustomSelection,
        AboutTracker,
        AboutSoftware,
        PrmRecovery,
        Report,
    };

    virtual ~ProcedureFactory() = default;

    // A new dialog with parent as its parent, owned by the caller.
    virtual QWidget *create(Procedure kind, QWidget *parent, DataSampler *sampler);
};
