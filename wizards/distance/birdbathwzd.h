// The birdbath calibration: corrections of the tracker's birdbath distance
// for the chosen SMR sizes, by the conventional method (two target nests seen
// from outside and from inside) or with a scale bar; Finish writes them to
// the tracker's parameter file.
#pragma once

#include "zem/ZEMDevice.h"

#include <QWizard>

class MainWindowServices;
class bbPreintrowzd;
class bbintropagewzd;
class bbtrkalignwzd;
class bbMeasOut;
class bbtrkaligninsidewzd;
class bbtrkinsidewzd;
class bbresultwzd;
class bbcomments;
class bbsbarcomments;
class bbinputdist;
class bbtrkalignsbarwzd;
class bbscalebar;

class birdbathwzd : public QWizard {
    Q_OBJECT

public:
    // parent: the main window; every page is built with it too.
    explicit birdbathwzd(QWidget *parent);
    // Every run, finished or cancelled, ends with the tracker homed on the
    // nest that was current when the wizard was built, and the main window
    // naming that nest.
    ~birdbathwzd() override;

    void captureParameters(TCKDATAMASK &mask, int &count) const;

    bbMeasOut *outsidePage() const { return m_measOut; }
    bbtrkinsidewzd *insidePage() const { return m_measInside; }
    bbinputdist *barLengthPage() const { return m_inputDist; }
    bbscalebar *scaleBarPage() const { return m_scaleBar; }
    bbresultwzd *resultPage() const { return m_result; }

    // Set by the scale-bar page once every chosen size is measured.
    bool scaleBarDone = false;

public slots:
    void accept() override;

private:
    // False when the parameter file was not updated.
    bool writeParameters(int smrIndex);
    void writeBirdbathReport(bool parametersUpdated);

    bbPreintrowzd *m_preIntro;
    bbintropagewzd *m_intro;
    bbtrkalignwzd *m_alignOut;
    bbMeasOut *m_measOut;
    bbtrkaligninsidewzd *m_alignInside;
    bbtrkinsidewzd *m_measInside;
    bbresultwzd *m_result;
    bbcomments *m_insideComments;
    bbsbarcomments *m_barComments;
    bbinputdist *m_inputDist;
    bbtrkalignsbarwzd *m_alignBar;
    bbscalebar *m_scaleBar;
    MainWindowServices *m_mainWindow;
    int m_initialNestIndex = 0;
    int captureCount = 6;
    TCKDATAMASK captureMask{{0xE01C, 0}};
};
