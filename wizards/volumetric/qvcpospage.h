// The four position pages of the full QVC: one page, told by its table entry
// where the SMR must be (limits of distance and elevation), which pictures
// guide the user there and how the page learns that its point is in. Every
// 100 ms it reads the tracker, shows distance and elevation in large type,
// black when good and red when not, with a guidance picture, and offers Pick
// only while the tracker follows the SMR at the position. A pick asks the
// tracker to measure the point in both faces; the page moves on by itself
// when the tracker has it (page D: when the QVC task reports).
#pragma once

#include "core/convertunit.h"
#include "core/positiongate.h"

#include <QBasicTimer>
#include <QGraphicsScene>
#include <QImage>
#include <QWizardPage>

class CZEMDevice;
class ImageItem;
class MainWindowServices;
class QGraphicsTextItem;
class QGraphicsView;
class QLineEdit;

class QvcPosPage : public QWizardPage {
    Q_OBJECT

public:
    struct Setup {
        int id;
        int nextId;
        const char *formName;  // the page's object name
        const char *title;     // context "QvcPosPage"
        const char *watermark; // the position in the QVC's layout
        const char *field;     // the mandatory wizard field
        PositionGate::Limits limits;
        PositionGate::Pictures pictures;
        bool endsWithTask; // moves on at the QVC task's report, not when the pick is in
    };
    enum Position { A, B, C, D };
    static const Setup &setup(Position position);

    ~QvcPosPage() override;

    int nextId() const override { return m_setup.nextId; }
    void setVisible(bool visible) override;

    // One refresh: read, gate, draw, and whether the pick is in.
    void refreshPage();
    // The wizard's custom button while Pick is offered: one pick.
    void on_CustomBtn_clicked(int id);

    const Setup &pageSetup() const { return m_setup; }
    bool picking() const { return m_picking; }
    const PositionGate::Verdict &verdict() const { return m_verdict; }
    QString pictureName() const { return QLatin1String(m_pictureName); }
    QGraphicsView *view() const { return m_view; }
    QGraphicsTextItem *distanceValue() const { return m_distanceValue; }
    QGraphicsTextItem *elevationValue() const { return m_elevationValue; }

protected:
    QvcPosPage(const Setup &setup, QWidget *mainWindow);

    void timerEvent(QTimerEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Page D: what happens at each showing before the rest.
    virtual void shown() {}
    // The point is in: the field filled, the timer stopped, Next clicked.
    void complete();
    CZEMDevice *device() const;

    MainWindowServices &m_mainWindow;

private:
    void offerPick(bool offer);
    void draw(const REALTIME_INFO &rt);
    void showPicture(const char *name);

    const Setup &m_setup;
    QGraphicsView *m_view = nullptr;
    QLineEdit *m_dummy = nullptr;
    QGraphicsScene m_scene;
    QGraphicsTextItem *m_distanceLabel = nullptr;
    QGraphicsTextItem *m_elevationLabel = nullptr;
    QGraphicsTextItem *m_distanceValue = nullptr;
    QGraphicsTextItem *m_elevationValue = nullptr;
    QImage m_picture;
    const char *m_pictureName = nullptr;
    ImageItem *m_imageItem = nullptr;
    QBasicTimer m_timer;
    QString m_distanceText;
    QString m_elevationText;
    QString m_unitName;
    bool m_picking = false;
    bool m_statusFailureTold = false; // since the pick started
    bool m_readFailureTold = false;   // since the page was shown
    bool m_fieldRegistered = false;
    PositionGate::Verdict m_verdict;
    convert_unit m_units;
};
