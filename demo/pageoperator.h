// The demo operator: a simulated person who reads the page in front and
// does, a moment after it shows, what that page asks of the SMR and the
// station (the page table), never while the tracker takes a sample, and
// nothing more once it is hidden but leave the SMR where the page last
// asked for it. It reaches the simulated tracker only through its control.
#pragma once

#include "pagetable.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class CZEMDevice;
class MainWindow;

namespace demo {

class PageOperator : public QObject {
    Q_OBJECT

public:
    PageOperator(QWidget *mainWindow, CZEMDevice *device, QObject *parent = nullptr);
    ~PageOperator() override;

    // The operator the program starts on a simulated tracker that wants one
    // (the scenario's operator.demo); null otherwise.
    static std::unique_ptr<PageOperator> startFor(MainWindow &window);

    // The page (or window) in front as the operator reads it, and its entry
    // (null: none, the operator leaves it alone).
    QWidget *shownPage() const { return m_page; }
    const PageEntry *shownEntry() const { return m_entry; }
    // The modal dialog in front, else the window shown or activated last
    // that is still visible, else the main window; toolkit prompts and the
    // wait box are read past.
    QWidget *frontWindow() const;
    // The looks taken so far, at the program's pace: what the operator had
    // the chance to act on.
    int looks() const { return m_looks; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void look();
    void endShowing();
    // The SMR onto the place a hidden page last asked for, if it is not there.
    void setDown();
    void setCarrying(bool on);

    QPointer<QWidget> m_main;
    zemsim::Control m_sim;
    QTimer m_timer;
    std::vector<QPointer<QWidget>> m_shown; // windows in the order they came to the front
    QPointer<QWidget> m_page;
    const PageEntry *m_entry = nullptr;
    double m_shownAt = 0;
    double m_trackingSince = -1; // simulated time; -1: the tracker does not follow the SMR
    PageVisit m_visit;
    std::string m_setDownOn; // a hidden page's place, until the SMR is set down there
    bool m_carrying = false;
    int m_looks = 0;
};

} // namespace demo
