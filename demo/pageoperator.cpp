#include "pageoperator.h"

#include "app/mainwindow.h"
#include "platform/clock.h"
#include "platform/services.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWizard>
#include <algorithm>
#include <cstring>

namespace demo {

namespace {

// A person looks up this often, ms of the program's time.
constexpr int kLookMs = 20;

// Windows a person reads past: the wait box over a task and the toolkit's
// own prompts, which ask nothing of the SMR.
bool passedOver(const QWidget *w)
{
    static const char *const kNames[] = {"WaitDlg",         "QMessageBox",  "QFileDialog", "QInputDialog",
                                         "QProgressDialog", "QColorDialog", "QFontDialog", "QErrorMessage"};
    const char *name = w->metaObject()->className();
    return std::any_of(std::begin(kNames), std::end(kNames),
                       [name](const char *n) { return std::strcmp(n, name) == 0; });
}

} // namespace

PageOperator::PageOperator(QWidget *mainWindow, CZEMDevice *device, QObject *parent)
    : QObject(parent), m_main(mainWindow), m_sim(zemsim::control(device))
{
    m_visit.sim = m_sim;
    qApp->installEventFilter(this);
    connect(&m_timer, &QTimer::timeout, this, &PageOperator::look);
    m_timer.start(appClock().scaledMs(kLookMs));
}

PageOperator::~PageOperator()
{
    qApp->removeEventFilter(this);
    endShowing();
    setCarrying(false);
}

std::unique_ptr<PageOperator> PageOperator::startFor(MainWindow &window)
{
    const zemsim::Control sim = zemsim::control(window.device);
    if (!sim.valid() || !sim.demoOperator())
        return nullptr;
    return std::make_unique<PageOperator>(&window, window.device);
}

bool PageOperator::eventFilter(QObject *watched, QEvent *event)
{
    // Shown or brought to the front by a click: the window in front now.
    if ((event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) &&
        watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        if (w->isWindow()) {
            m_shown.erase(std::remove_if(m_shown.begin(), m_shown.end(),
                                         [w](const QPointer<QWidget> &p) { return !p || p == w; }),
                          m_shown.end());
            m_shown.emplace_back(w);
        }
    }
    return QObject::eventFilter(watched, event);
}

QWidget *PageOperator::frontWindow() const
{
    auto candidate = [this](QWidget *w) {
        return w && w->isVisible() && !passedOver(w) && (w == m_main || qobject_cast<QDialog *>(w));
    };
    QWidget *modal = QApplication::activeModalWidget();
    if (candidate(modal))
        return modal;
    for (auto it = m_shown.rbegin(); it != m_shown.rend(); ++it) {
        if (candidate(*it))
            return *it;
    }
    return m_main;
}

void PageOperator::look()
{
    ++m_looks;
    if (!m_sim.valid() || !m_sim.connected() || !m_sim.demoOperator()) {
        endShowing();
        m_setDownOn.clear();
        setCarrying(false);
        return;
    }
    setDown();
    QWidget *front = frontWindow();
    QWidget *page = front;
    if (auto *wizard = qobject_cast<QWizard *>(front))
        page = wizard->currentPage() ? wizard->currentPage() : front;
    if (page != m_page) {
        endShowing();
        m_page = page;
        m_entry = page ? entryFor(page->metaObject()->className()) : nullptr;
        m_shownAt = m_sim.now();
    }
    setCarrying(m_entry != nullptr);
    const double now = m_sim.now();
    if (!m_sim.tracking())
        m_trackingSince = -1;
    else if (m_trackingSince < 0)
        m_trackingSince = now;
    if (!m_entry || !m_entry->act)
        return;
    m_visit.page = m_page;
    ++m_visit.looks;
    m_visit.shownFor = now - m_shownAt;
    m_visit.trackedFor = m_trackingSince < 0 ? 0 : now - m_trackingSince;
    m_entry->act(m_visit);
}

// Nothing more for a page no longer shown, but the SMR is left where it
// last asked for it: one on its way there or lifted off it is set down
// there (unless a home has brought it into a nest meanwhile).
void PageOperator::endShowing()
{
    if (!m_visit.target.empty())
        m_setDownOn = m_visit.target;
    setDown();
    m_visit = PageVisit();
    m_visit.sim = m_sim;
    m_page = nullptr;
    m_entry = nullptr;
}

// Not while the tracker takes a sample: once it is in.
void PageOperator::setDown()
{
    if (m_setDownOn.empty() || !m_sim.valid() || !m_sim.connected() || handsOff(m_sim))
        return;
    const std::string target = m_setDownOn;
    m_setDownOn.clear();
    if (m_sim.smrNest() >= 0 || onTarget(m_sim, target))
        return;
    m_sim.seatSmrAtTarget(target);
    m_sim.note("SMR set down on " + target);
}

void PageOperator::setCarrying(bool on)
{
    if (on == m_carrying || !m_sim.valid())
        return;
    m_carrying = on;
    m_sim.setHomingCarriesSmr(on);
    m_sim.setSamplesHoldSmr(on);
}

} // namespace demo
