// The main window's launchers of dialogs and wizards: the connection test and
// the refusals, which dialogs are made anew, kept or single, whether they
// block, and what is set around their run (tray menu, the procedure flag,
// the polling timer). Every dialog comes from the procedure factory with the
// main window as its parent.
#pragma once

#include "app/procedurefactory.h"

#include <QCoreApplication>

class MainWindow;
class QWidget;

class Launchers {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    // What a modal launcher sets around its run.
    struct ModalRun {
        ProcedureFactory::Procedure kind;
        bool needsConnection;
        bool trayOffDuringRun;
        // -1: left as it is.
        int dataCollectionKind;
        enum Flag { FlagUntouched, FlagSetDuringRun, FlagClearedBefore } procedureFlag;
        bool pollingStopped;
        // The SMR check may leave a home running.
        bool abortTaskAfter;
    };

    explicit Launchers(MainWindow &window);

    // Made anew, run modally and destroyed.
    void runModal(const ModalRun &run);

    void aboutDlg();
    void call_aboutZuqa();
    void jog();
    void openDiagnosis();
    void openHomeManager();
    void openADMVerify();
    void generateReport();
    void sigmaMeasure();
    void TTL_On();
    void staticMeasure();
    void diagnosticData();
    void dynamicMeasure();
    void smrCheck();
    void rawDataLogging();
    void startPIDTuning();
    void TempCompDlgStart();
    void encoderCalibDlg();
    void pidCaliDlgStart();
    void rtDataDlgStart();
    void laserAlignDlgStart();
    void dynamicDataDlgStart();
    void dynamicDataDlgClose();
    void recoverPRM();

private:
    QWidget *create(ProcedureFactory::Procedure kind, QWidget *parent);
    // Shown without blocking, made on first use and kept in *kept.
    void showKept(ProcedureFactory::Procedure kind, QWidget *&kept);

    MainWindow &w;
};
