/*
 * Drives the four full QVC position pages from one table of setups. Each page polls the tracker on
 * a QBasicTimer, judges the live reading with PositionGate against its limits, and redraws
 * distance, elevation and a guidance picture in its own QGraphicsScene. Pick, the wizard's custom
 * button 1, is offered only while the verdict is good and no pick is under way. A press checks the
 * QVC status, asks the tracker for the point and then waits: each later refresh polls the status
 * until it reports done, and complete() fills the hidden mandatory field and clicks Next. Page D
 * skips that polling and is moved on by its own task report; the timer and the field exist only
 * after setVisible has shown the page going forward.
 */
#include "wizards/volumetric/qvcpospage.h"

#include "core/devicefailure.h"
#include "core/mainwindowaccess.h"
#include "core/shownnumber.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "wizards/volumetric/imageitem.h"
#include "wizards/volumetric/qvcwizard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

// Base period of the refresh timer; it passes through appClock().scaledMs before use, so the real
// interval is whatever that clock makes of it.
constexpr int kRefreshMs = 100;
constexpr int kSmallestView = 100; // pixels; below, nothing is drawn
const char kFont[] = "helvetica";

// Guidance pictures. The green box is also the picture loaded by the constructor, before any
// verdict exists.
const char kBoxGreen[] = ":/rsc/image/QVC_BOXGREEN.PNG";
const char kBoxRed[] = ":/rsc/image/QVC_BOXRED.PNG";
const char kArrowUp[] = ":/rsc/image/QVC_ARROWUP.PNG";
const char kArrowDown[] = ":/rsc/image/QVC_ARROWDOWN.PNG";
const char kCollecting[] = ":/rsc/image/QVC_Data_Collect.png";

// An infinite bound switches one side of a limit off: A and B each leave one side of the distance
// open, while C and D leave both sides open.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Near and far at level, high and low. Pages C and D leave the distance free.
const QvcPosPage::Setup kPages[4] = {
    {QvcWizard::PosAId,
     QvcWizard::PosBId,
     "QvcPosAClass",
     QT_TRANSLATE_NOOP("QvcPosPage", "Full QVC : Point A"),
     ":/rsc/image/QVC_ILLUSTR1.PNG",
     "posA*",
     {1000.0, -kInfinity, -0.5, 0.5},
     {kBoxGreen, kArrowDown, kArrowUp, kBoxRed, kCollecting},
     false},
    {QvcWizard::PosBId,
     QvcWizard::PosCId,
     "QvcPosBClass",
     QT_TRANSLATE_NOOP("QvcPosPage", "Full QVC : Point B"),
     ":/rsc/image/QVC_ILLUSTR2.PNG",
     "posB*",
     {kInfinity, 3000.0, -0.5, 0.5},
     {kBoxGreen, kArrowDown, kArrowUp, kBoxRed, kCollecting},
     false},
    {QvcWizard::PosCId,
     QvcWizard::PosDId,
     "QvcPosCClass",
     QT_TRANSLATE_NOOP("QvcPosPage", "Full QVC : Point C"),
     ":/rsc/image/QVC_ILLUSTR3.PNG",
     "posC*",
     {kInfinity, -kInfinity, 50.0, 60.0},
     {kBoxGreen, kArrowDown, kArrowUp, kBoxGreen, kCollecting},
     false},
    {QvcWizard::PosDId,
     QvcWizard::ResultId,
     "QvcPosDClass",
     QT_TRANSLATE_NOOP("QvcPosPage", "Full QVC : Point D"),
     ":/rsc/image/QVC_ILLUSTR4.PNG",
     "posD*",
     {kInfinity, -kInfinity, -60.0, -50.0},
     {kBoxGreen, kArrowDown, kArrowUp, kBoxGreen, kCollecting},
     true},
};

} // namespace

// Indexes kPages directly, so the table's rows must stay in the order of the Position enum, and
// position must be one of A to D.
const QvcPosPage::Setup &QvcPosPage::setup(Position position)
{
    return kPages[position];
}

// Builds the layout by hand: the view fills the page, and the QLineEdit below it exists only to
// carry the mandatory field, so it is hidden at each forward showing. m_setup refers into the
// static table, so the reference lives as long as the program.
QvcPosPage::QvcPosPage(const Setup &setup, QWidget *mainWindow)
    : QWizardPage(mainWindow), m_mainWindow(MainWindowAccess::servicesOf(mainWindow)), m_setup(setup)
{
    setObjectName(QLatin1String(setup.formName));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("vboxLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    m_view = new QGraphicsView(this);
    m_view->setObjectName(QStringLiteral("view"));
    layout->addWidget(m_view);
    m_dummy = new QLineEdit(this);
    m_dummy->setObjectName(QStringLiteral("dummy"));
    layout->addWidget(m_dummy);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    setTitle(QCoreApplication::translate("QvcPosPage", setup.title));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(QLatin1String(setup.watermark)));
    setPixmap(QWizard::LogoPixmap, QPixmap(QStringLiteral(":/rsc/image/logo.png")));
    setPixmap(QWizard::BannerPixmap, QPixmap(QStringLiteral(":/rsc/image/banner.png")));

    // The unit name is read once here, and draw() reuses it for the distance label on every
    // refresh, while the distance itself is converted on each refresh.
    m_units.lengthUnitName(m_unitName);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keyboard focus given to the view's viewport passes to the page instead.
    m_view->viewport()->setFocusProxy(this);

    // Items are created without a parent and added to the scene below, which then owns them. These
    // fonts are only the starting sizes: draw() replaces the value fonts with sizes fitted to the
    // view.
    const auto textItem = [](int points) {
        auto *item = new QGraphicsTextItem;
        item->setFont(QFont(QLatin1String(kFont), points));
        return item;
    };
    m_distanceLabel = textItem(12);
    m_elevationLabel = textItem(12);
    m_distanceValue = textItem(18);
    m_elevationValue = textItem(18);
    m_view->setScene(&m_scene);

    m_pictureName = kBoxGreen;
    m_picture.load(QLatin1String(m_pictureName));
    m_imageItem = new ImageItem(m_picture);
    m_scene.addItem(m_imageItem);
    m_scene.addItem(m_distanceLabel);
    m_scene.addItem(m_elevationLabel);
    m_scene.addItem(m_distanceValue);
    m_scene.addItem(m_elevationValue);
}

// The scene owns its items.
QvcPosPage::~QvcPosPage() = default;

// May be null; every caller tests it before calling into the tracker.
CZEMDevice *QvcPosPage::device() const
{
    return m_mainWindow.device;
}

// Hiding stops the timer and withdraws Pick, so the button never reaches a page that is no longer
// shown. Every showing calls shown() and hides Cancel. A showing reached by going back then stops
// there: the timer stays stopped and Pick is not offered.
void QvcPosPage::setVisible(bool visible)
{
    QWizardPage::setVisible(visible);
    QWizard *w = wizard();
    if (!w)
        return;
    if (!visible) {
        m_timer.stop();
        offerPick(false);
        return;
    }
    shown();
    w->setOption(QWizard::NoCancelButton, true);
    if (QvcWizard::wentBack(wizard()))
        return;
    // Each forward showing starts with no pick under way and allows one new read-failure message.
    m_picking = false;
    m_readFailureTold = false;
    m_dummy->hide();
    // The trailing '*' makes the field mandatory, so the wizard keeps Next disabled until m_dummy
    // holds text. Registering only once keeps the name from being added again on a second forward
    // showing.
    if (!m_fieldRegistered) {
        registerField(QLatin1String(m_setup.field), m_dummy);
        m_fieldRegistered = true;
    }
    m_timer.start(appClock().scaledMs(kRefreshMs), this);
    // Offered at once; the first refresh takes it away when the SMR is elsewhere.
    offerPick(true);
}

// Shows or hides custom button 1 and ties its clicks to this page. UniqueConnection matters
// because every refresh with a good verdict offers again, and a duplicate connection would turn
// one press into two picks.
void QvcPosPage::offerPick(bool offer)
{
    QWizard *w = wizard();
    if (!w)
        return;
    w->setOption(QWizard::HaveCustomButton1, offer);
    if (offer)
        connect(w, &QWizard::customButtonClicked, this, &QvcPosPage::on_CustomBtn_clicked,
                Qt::UniqueConnection);
    else
        disconnect(w, &QWizard::customButtonClicked, this, &QvcPosPage::on_CustomBtn_clicked);
}

// Timers other than the page's own refresh timer go to the base class.
void QvcPosPage::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QWizardPage::timerEvent(event);
        return;
    }
    refreshPage();
}

// The scene follows the view's size, and the picture stays in the top right corner: with a view
// 600 wide and a picture 150 wide, it sits at x = 450. The page then redraws at once for the new
// size.
void QvcPosPage::resizeEvent(QResizeEvent *event)
{
    (void)event;
    m_scene.setSceneRect(m_view->rect());
    m_imageItem->setPos(int(m_scene.width() - m_picture.width()), 0);
    refreshPage();
}

void QvcPosPage::refreshPage()
{
    // A hidden page leaves the wizard's buttons to the page shown.
    if (!isVisible() || !wizard() || wizard()->currentPage() != this)
        return;
    REALTIME_INFO rt;
    rt.clear(); // a failed read leaves a record that does not track
    if (CZEMDevice *d = device()) {
        const int read = d->getRTData(rt);
        // Once per showing: the values stay red and Pick away until a reading comes.
        if (read != 0 && !m_readFailureTold) {
            m_readFailureTold = true;
            DeviceFailure::tell(this, d, tr("Reading the tracker's live data"), read,
                                tr("The position is judged again once the tracker answers."));
        }
    }
    m_verdict = PositionGate::judge(rt, m_setup.limits);
    // Pick follows the verdict only until a pick starts. From then on the button stays withdrawn,
    // whatever the SMR does.
    if (!m_picking)
        offerPick(m_verdict.good());

    // The distance is converted to the display unit on each refresh, while the elevation is shown
    // unconverted. Both use the main window's current precision.
    const int decimals = m_mainWindow.precision();
    m_distanceText =
        tr("%1").arg(ShownNumber::fixed(double(m_units.toDisplayLength(rt.distance)), 15, decimals));
    m_elevationText = tr("%1").arg(ShownNumber::fixed(double(rt.elevation), 15, decimals));
    draw(rt);

    // Whatever the size of the view, so that a small window never keeps the QVC waiting.
    if (m_picking && !m_setup.endsWithTask && device()) {
        // Polls the tracker while a pick is under way. A done status leads to complete(), which
        // stops the timer, so polling ends with it.
        int points = 0;
        bool ready = false, done = false;
        const int status = CDevController(device()).getQVCStatus(points, ready, done);
        // Once per pick: the next refresh asks again.
        if (status != 0 && !m_statusFailureTold) {
            m_statusFailureTold = true;
            DeviceFailure::tell(this, device(), tr("Reading the QVC status"), status,
                                tr("The point is collected once the tracker answers again."));
        }
        if (status == 0 && done)
            complete();
    }
}

// Sizes the value fonts to the view, then places all four text items. Nothing is drawn while the
// view is below the minimum size.
void QvcPosPage::draw(const REALTIME_INFO &rt)
{
    const QRect area = m_view->rect();
    const int w = area.width(), h = area.height();
    if (w < kSmallestView || h < kSmallestView)
        return;

    // Starting point size, from the height: h = 350 gives (700 / 7) * 0.9 = 90.
    int base = int(((2 * h) / 7) * 0.9);
    const int avail = w - m_picture.width();
    QFont distanceFont(QLatin1String(kFont), std::max(1, base));
    const int dw = QFontMetrics(distanceFont).horizontalAdvance(m_distanceText);
    // Too wide text scales the size in proportion to the room left of the picture: with avail =
    // 350 and dw = 700, a size of 90 becomes 45.
    if (dw > avail && dw > 0) {
        base = std::max(1, avail * base / dw);
        distanceFont.setPointSize(base);
    }
    m_distanceValue->setFont(distanceFont);
    // The elevation font starts from the distance font's size, which may already be reduced, so it
    // is never the larger of the two. It shrinks again on its own if its text still does not fit.
    QFont elevationFont(QLatin1String(kFont), std::max(1, base));
    int ew = QFontMetrics(elevationFont).horizontalAdvance(m_elevationText);
    if (ew > avail && ew > 0) {
        elevationFont.setPointSize(std::max(1, avail * base / ew));
        // Measured again because the shared x position below is centred on this width.
        ew = QFontMetrics(elevationFont).horizontalAdvance(m_elevationText);
    }
    m_elevationValue->setFont(elevationFont);

    m_distanceLabel->setHtml(tr("<font color=black>Distance (%1)").arg(m_unitName) + tr("</font>"));
    m_elevationLabel->setHtml(tr("<font color=black>Elevation (deg) </font>"));
    // Each value turns red on its own when its part of the verdict fails.
    m_distanceValue->setHtml(m_verdict.distanceGood ? tr("<font color=black>%1</font>").arg(m_distanceText)
                                                    : tr("<font color=red>%1</font>").arg(m_distanceText));
    m_elevationValue->setHtml(m_verdict.elevationGood ? tr("<font color=black>%2</font>").arg(m_elevationText)
                                                      : tr("<font color=red>%2</font>").arg(m_elevationText));

    // All four items share one x, which centres the elevation text in the room left of the
    // picture: avail = 350 and ew = 200 give x = 75. The rows sit at 1, 2, 6 and 7 elevenths of
    // the height.
    const int x = (avail - ew) / 2;
    m_distanceLabel->setPos(x, h / 11);
    m_distanceValue->setPos(x, 2 * h / 11);
    m_elevationLabel->setPos(x, 6 * h / 11);
    m_elevationValue->setPos(x, 7 * h / 11);

    // PositionGate chooses among this page's pictures; a null choice keeps the picture already
    // shown.
    showPicture(PositionGate::picture(m_verdict, rt.elevation, m_picking, m_setup.limits, m_setup.pictures));
}

void QvcPosPage::showPicture(const char *name)
{
    if (!name)
        return;
    // Compares pointers, not text: the image is reloaded only when the choice changes, and
    // otherwise the scene is just repainted.
    if (name != m_pictureName) {
        m_pictureName = name;
        m_picture.load(QLatin1String(name));
        m_imageItem->setImage(m_picture);
    }
    m_scene.update();
}

// The id is ignored, since this slot is connected only while custom button 1 is offered. A press
// while a pick is already under way does nothing.
void QvcPosPage::on_CustomBtn_clicked(int id)
{
    (void)id;
    CZEMDevice *d = device();
    if (!d || m_picking)
        return;
    CDevController controller(d);
    int points = 0;
    bool ready = false, done = false;
    const int status = controller.getQVCStatus(points, ready, done);
    if (status != 0) {
        d->DisplayZEMErrorMessage(status);
        return;
    }
    // The tracker is not ready for a point: the press is dropped without a message and Pick stays
    // offered.
    if (!ready)
        return;
    // A refused pick must not count as taken: the last page's done flag would
    // move this page on without its point.
    const int picked = controller.QVCPick();
    if (picked != 0) {
        d->DisplayZEMErrorMessage(picked);
        return;
    }
    // A pick is in: Pick is withdrawn, the status poll begins in refreshPage, and one new
    // status-failure message is allowed.
    offerPick(false);
    m_picking = true;
    m_statusFailureTold = false;
    setCursor(Qt::WaitCursor);
}

// The field is filled before Next is clicked, because Next stays disabled until the mandatory
// field has text. The timer is stopped first so that no refresh polls after the page has moved on.
void QvcPosPage::complete()
{
    m_dummy->setText(tr("%1").arg(1));
    m_timer.stop();
    if (QWizard *w = wizard()) {
        w->setCursor(Qt::ArrowCursor);
        w->button(QWizard::NextButton)->click();
    }
}
