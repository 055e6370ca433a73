// The full QVC: an introduction, four position pages where the tracker picks
// the SMR in both faces, and the result page that judges the six results
// against the tracker's tolerances and may write them to the parameter file.
// The QVC session is opened on the tracker before the wizard is built. There
// is no way back: going back aborts the QVC and closes the wizard.
#pragma once

#include <QWizard>

class MainWindowServices;
class QvcIntro;
class QvcPosA;
class QvcPosB;
class QvcPosC;
class QvcPosD;
class QvcResult;

class QvcWizard : public QWizard {
    Q_OBJECT

public:
    enum PageId { IntroId = 0, PosAId = 1, PosBId = 2, PosCId = 3, PosDId = 4, ResultId = 5 };

    explicit QvcWizard(QWidget *parent);

    int lastPageId() const { return m_lastPageId; }
    void setLastPageId(int id) { m_lastPageId = id; }

    // Home, abort, track, close, sound.
    void accept() override;
    // Abort, close, sound.
    void reject() override;

    // The rule pages 0 to 4 apply when shown (and the introduction when
    // hidden): a page with a smaller id than the last one shown means the
    // user went back, which aborts the QVC and cancels the wizard. True then.
    static bool wentBack(QWizard *wizard);

    QvcIntro *introPage() const { return m_intro; }
    QvcPosA *posAPage() const { return m_posA; }
    QvcPosB *posBPage() const { return m_posB; }
    QvcPosC *posCPage() const { return m_posC; }
    QvcPosD *posDPage() const { return m_posD; }
    QvcResult *resultPage() const { return m_result; }

private:
    void abortTask();
    void playClosingSound();

    QvcIntro *m_intro = nullptr;
    QvcPosA *m_posA = nullptr;
    QvcPosB *m_posB = nullptr;
    QvcPosC *m_posC = nullptr;
    QvcPosD *m_posD = nullptr;
    QvcResult *m_result = nullptr;
    MainWindowServices *m_mainWindow = nullptr;
    int m_lastPageId = -1;
    bool m_abortFailureTold = false; // going back aborts, then Cancel again
};
