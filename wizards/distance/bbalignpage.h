// The alignment pages of the birdbath wizard: two picks place the tracker
// relative to two target nests before a measurement. One class, told by its
// variant which of the three set-ups it checks.
#pragma once

#include "core/convertunit.h"
#include "wizards/distance/bbalignmentcheck.h"
#include "wizards/distance/bbpickform.h"
#include "zem/ZEMDevice.h"

#include <QBasicTimer>
#include <QStringList>
#include <QWizardPage>

class MainWindowServices;

class BbAlignPage : public QWizardPage {
    Q_OBJECT

public:
    struct Variant {
        BbAlignmentCheck::Kind kind;
        int pageId;
        int nextPageId;
        BbPickForm::Names form;
        const char *pageTitle;
        const char *watermark;              // at construction
        void (BbAlignPage::*pickSlot)(int); // the derived class's pick slot
        const char *showLog;                // written when shown; null: nothing
        QStringList pictures;               // the instruction pictures, in turn
        const char *completePicture;
        const char *errorPicture;
        const char *divAzLine; // null: no divergence lines
        const char *divElLine;
        int divDecimals;
        const char *trueLine;
        const char *falseLine;
    };

    BbAlignPage(const Variant &variant, MainWindowServices &mainWindow, QWidget *parent);
    ~BbAlignPage() override;

    void setVisible(bool visible) override;
    bool validatePage() override;
    int nextId() const override;
    // Next is offered only while the last pair has passed.
    bool isComplete() const override { return m_verified; }

    bool verified() const { return m_verified; }

protected:
    void timerEvent(QTimerEvent *event) override;
    // The body of the derived classes' pick slots.
    void pick(int buttonId);

private:
    void showPage();
    void hidePage();
    void checkAlignment();
    void resetAlignment(bool startTimer = true);
    void setVerified(bool verified);
    void writePick(const REALTIME_INFO &record, int column);
    CZEMDevice *device() const;

    const Variant m_variant;
    BbPickForm m_form;
    MainWindowServices *m_mainWindow;
    convert_unit m_units;
    QBasicTimer m_timer;
    REALTIME_INFO m_live;
    REALTIME_INFO m_first;
    REALTIME_INFO m_second;
    int m_pickCount = 0;
    int m_smrIndex = 0;
    int m_tickCount = 0;
    int m_pictureIndex = 0;
    float m_divAZ = 0;
    float m_divEL = 0;
    bool m_verified = false;
    bool m_finished = false; // the scale-bar page's done flag
    bool m_pickPending = false;
    bool m_errorPicture = false;
    bool m_shown = false;
    unsigned m_told = 0; // BbPages::Told, per showing
};
