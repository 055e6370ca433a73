// Drives a birdbath wizard through its pages as a user would, against the
// simulated tracker behind device: the SMR carried to the targets, the picks,
// Next. The steps return false when the wizard does not follow, and failure
// says where.
#pragma once

#include "common/progresswait.h"
#include "core/textwidget.h"
#include "wizards/distance/bbresultwzd.h"
#include "wizards/distance/birdbathwzd.h"
#include "zem/ZEMSimControl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>
#include <array>
#include <vector>

class BirdbathDriver {
public:
    static constexpr int kStepMs = 10000;

    BirdbathDriver(birdbathwzd *wizard, CZEMDevice *device) : wz(wizard), m_device(device) {}

    zemsim::Control sim() const { return zemsim::control(m_device); }
    QAbstractButton *button(QWizard::WizardButton b) { return wz->button(b); }
    void next() { button(QWizard::NextButton)->click(); }
    void carry(const char *target) { sim().applyPlacement(zemsim::Placement::atTarget(target)); }
    QString readout(int page, const char *name)
    {
        auto *t = wz->page(page)->findChild<TextWidget *>(QLatin1String(name));
        return t ? t->text : QString();
    }
    bbresultwzd *result() { return wz->resultPage(); }

    bool fail(const QString &why)
    {
        failure = QStringLiteral("%1 (page %2)").arg(why).arg(wz->currentId());
        return false;
    }
    bool expectPage(int id)
    {
        return wz->currentId() == id || fail(QStringLiteral("expected page %1").arg(id));
    }

    bool waitForLock()
    {
        return progress::waitFor(
            [this] {
                REALTIME_INFO rt;
                rt.clear();
                m_device->getRTData(rt);
                return rt.operationMode == ModeTrack && !rt.distanceError && !rt.pathError;
            },
            kStepMs);
    }

    // The page's own poll has read the tracker n more times, so that its
    // live record shows the SMR where the test put it. Reads of other
    // threads (the main window's sampler) do not count.
    bool polls(int n = 2)
    {
        const auto journal = sim().journal();
        const uint64_t mark = journal.empty() ? 0 : journal.back().seq;
        return progress::waitFor(
            [&] {
                int seen = 0;
                for (const auto &e : sim().journal())
                    seen += e.seq > mark && e.thread == "GUI" && e.name == "getRTData";
                return seen >= n;
            },
            kStepMs);
    }

    bool chooseSizes(std::array<bool, 3> sizes, bool scaleBar = false)
    {
        const char *names[3] = {"checkBox_oneHalfSMR", "checkBox_halfSMR", "checkBox_sevenEightSMR"};
        for (std::size_t i = 0; i < 3; ++i) {
            auto *box = wz->page(0)->findChild<QCheckBox *>(QLatin1String(names[i]));
            if (!box)
                return fail(QStringLiteral("no size box %1").arg(QLatin1String(names[i])));
            if (box->isChecked() != sizes[i])
                box->click();
        }
        if (scaleBar)
            wz->page(0)->findChild<QRadioButton *>(QStringLiteral("radScalebar"))->click();
        return true;
    }

    // Two picks of an alignment page; true when the pair passed.
    bool align(const char *t1, const char *t2)
    {
        if (!waitForLock())
            return fail(QStringLiteral("no lock before the alignment"));
        carry(t1);
        polls();
        button(QWizard::CustomButton1)->click();
        carry(t2);
        polls();
        button(QWizard::CustomButton1)->click();
        polls(1);
        if (readout(wz->currentId(), "trk1Val") != QLatin1String("Done"))
            return fail(QStringLiteral("alignment %1/%2 not done").arg(QLatin1String(t1), QLatin1String(t2)));
        return true;
    }

    // The picks of a measuring page (six, or the scale bar's two); true once
    // the series is processed.
    bool series(QWizard::WizardButton pick, int picks = 6, const char *t1 = "T1", const char *t2 = "T2")
    {
        if (!progress::waitFor([&] { return button(pick)->isEnabled(); }, kStepMs))
            return fail(QStringLiteral("pick button stays disabled"));
        for (int k = 0; k < picks; ++k) {
            carry(k % 2 ? t2 : t1);
            button(pick)->click();
        }
        if (!progress::waitFor([&] { return button(QWizard::NextButton)->isEnabled(); }, kStepMs))
            return fail(QStringLiteral("series not processed"));
        return true;
    }

    static std::vector<int> chosenOf(std::array<bool, 3> sizes)
    {
        std::vector<int> chosen;
        for (int i = 0; i < 3; ++i)
            if (sizes[std::size_t(i)])
                chosen.push_back(i);
        return chosen;
    }

    // The conventional method from page 0 to the result page.
    bool runConventional(std::array<bool, 3> sizes)
    {
        const std::vector<int> chosen = chosenOf(sizes);
        if (!expectPage(0) || !chooseSizes(sizes))
            return false;
        sim().placeSmrInNest(chosen.front());
        next();
        if (!expectPage(1))
            return false;
        next();
        if (!expectPage(2) || !align("T1", "T2"))
            return false;
        next();
        for (const bool outside : {true, false}) {
            if (!expectPage(outside ? 3 : 6))
                return false;
            for (std::size_t k = 0; k < chosen.size(); ++k) {
                if (!series(outside ? QWizard::CustomButton2 : QWizard::CustomButton3))
                    return false;
                // The SMR waits in the nest the page homes to next.
                sim().placeSmrInNest(k + 1 < chosen.size() ? chosen[k + 1] : chosen.front());
                next();
            }
            if (outside) {
                if (!expectPage(4))
                    return false;
                sim().applyPlacement(zemsim::Placement::station("inside"));
                sim().placeSmrInNest(chosen.front());
                next();
                if (!expectPage(5) || !align("T1", "T2"))
                    return false;
                next();
            }
        }
        return expectPage(11);
    }

    // The scale-bar method from page 0 to the result page: the bar's two
    // nests picked for each chosen size.
    bool runScaleBar(std::array<bool, 3> sizes, const QString &barLength)
    {
        const std::vector<int> chosen = chosenOf(sizes);
        if (!expectPage(0) || !chooseSizes(sizes, true))
            return false;
        next();
        if (!expectPage(7))
            return false;
        next();
        if (!expectPage(8))
            return false;
        wz->page(8)->findChild<QPlainTextEdit *>(QStringLiteral("inputDist"))->setPlainText(barLength);
        sim().applyPlacement(zemsim::Placement::station("scaleBar"));
        sim().placeSmrInNest(chosen.front());
        next();
        if (!expectPage(9) || !align("bar1", "bar2"))
            return false;
        next();
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            if (!expectPage(10) || !series(QWizard::CustomButton3, 2, "bar1", "bar2"))
                return false;
            if (k + 1 < chosen.size())
                sim().placeSmrInNest(chosen[k + 1]);
            next();
        }
        return expectPage(11);
    }

    birdbathwzd *wz;
    QString failure;

private:
    CZEMDevice *m_device;
};
