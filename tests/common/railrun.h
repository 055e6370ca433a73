// One run of an ADM wizard on the rail, in a fresh working directory: the
// platform doubles at 100 times the clock, a tracker with an injected ADM
// error, the test main window, the tracker log, and the wizard. The test's
// run builds the wizard once its own set-up is done.
#pragma once

#include "core/logfile.h"
#include "platform/manualclock.h"
#include "platform/testservices.h"
#include "tests/common/testmainwindow.h"

#include <QFile>
#include <memory>
#include <string>

template <typename Wizard> class RailRun {
public:
    // offset and slope of the raw ADM reading; more: further errors.
    RailRun(double admOffset, double admSlope, const char *log, const TestTracker::Configure &more = {})
        : tracker(
              [=](zemsim::Control &c) {
                  zemsim::HiddenErrors e = c.errors();
                  e.admOffset = admOffset;
                  e.admSlope = admSlope;
                  c.setErrors(e);
                  if (more)
                      more(c);
              },
              TestTracker::OnRail),
          m_log(log)
    {
        services.clock().setScale(100);
    }
    ~RailRun()
    {
        wizard.reset();
        g_logFile.close();
    }
    RailRun(const RailRun &) = delete;
    RailRun &operator=(const RailRun &) = delete;

    void build()
    {
        g_logFile.open(m_log);
        wizard = std::make_unique<Wizard>(&main);
    }

    zemsim::Control sim() { return tracker.control(); }
    void open()
    {
        wizard->restart();
        wizard->show();
    }
    // The SMR carried to the rail target at distance mm.
    void moveTo(int distance)
    {
        sim().applyPlacement(zemsim::Placement::atTarget("rail" + std::to_string(distance)));
    }
    QString logText()
    {
        g_logFile.stream()->flush();
        QFile f(services.filePath(QLatin1String(m_log)));
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll());
    }

    TestServices services;
    TestTracker tracker;
    TestMainWindow main{tracker};
    std::unique_ptr<Wizard> wizard;

private:
    const char *m_log;
};
