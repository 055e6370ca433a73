// The diagnostics views, captures and wizard as a user drives them, the
// units as a user picks them, and the diagnostic data file as the maker's
// support restores it.
#pragma once

#include "common/progresswait.h"
#include "core/filescrambler.h"
#include "core/textwidget.h"
#include "mainwindowfixture.h"
#include "proceduredrivers.h"
#include "settings/configuration.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWizard>

namespace diag {

// Runs drive once with the first visible top-level T (dialogs without a
// parent), from inside its modal loop.
template <typename T> class WhenTopShown {
public:
    explicit WhenTopShown(std::function<void(T *)> drive)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, drive] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<T *>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                m_timer.stop();
                m_ran = true;
                drive(dialog);
                if (dialog->isVisible())
                    dialog->reject();
                return;
            }
        });
        m_timer.start(10);
    }
    bool ran() const { return m_ran; }

private:
    QTimer m_timer;
    bool m_ran = false;
};

// The units picked on the Units page (Settings > Language) as a user picks
// them, then OK.
inline bool chooseUnits(MainWindow &w, bool inch, bool fahrenheit, bool pascal)
{
    drive::WhenShown<configuration> run(w, [&](configuration *d) {
        auto *length = d->findChild<QComboBox *>(QStringLiteral("comboBox"));
        length->setCurrentIndex(
            length->findText(inch ? QStringLiteral("Inch") : QStringLiteral("Millimeter")));
        auto *pressure = d->findChild<QComboBox *>(QStringLiteral("comboBox_3"));
        pressure->setCurrentIndex(
            pressure->findText(pascal ? QStringLiteral("Pascal") : QStringLiteral("mmHg")));
        d->findChild<QRadioButton *>(fahrenheit ? QStringLiteral("fahrenheit") : QStringLiteral("centigrade"))
            ->click();
        d->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
    });
    w.openLanguageSettingsPage();
    return run.ran();
}

// The data logging dialog's averaged capture: period (s) and points, OK.
inline void startAveragedCapture(QDialog *dlg, const QString &period, const QString &points)
{
    dlg->findChild<QAbstractButton *>(QStringLiteral("chkRTAverageData"))->click();
    dlg->findChild<QLineEdit *>(QStringLiteral("txtAveragePts"))->setText(period);
    dlg->findChild<QLineEdit *>(QStringLiteral("txtTotalPts"))->setText(points);
    dlg->findChild<QAbstractButton *>(QStringLiteral("okButton"))->click();
}

// The first page's number of points and rate, then Next.
inline void enterPointsAndRate(QWizard *wz, const QString &points, int rateIndex)
{
    wz->findChild<QTextEdit *>(QStringLiteral("inputPoints"))->setPlainText(points);
    wz->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(rateIndex);
    wz->next();
}

// Start on the measuring page, then Save once all points are counted.
inline bool captureAndSave(QWizard *wz, int points)
{
    wz->button(QWizard::CustomButton1)->click();
    auto *count = wz->findChild<TextWidget *>(QStringLiteral("data_count"));
    const bool all = progress::waitWhileProgressing([&] { return count->text == QString::number(points); },
                                                    [&] { return count->text; }, drive::stepMs);
    wz->button(QWizard::FinishButton)->click();
    return all;
}

// The lines of a scrambled file, restored with the seed in a copy.
inline QStringList restoredLines(const QString &path)
{
    const QString plain = path + QStringLiteral(".plain");
    QFile::remove(plain);
    if (!QFile::copy(path, plain) || !encryptDataFile(plain.toUtf8().constData(), kDataFileSeed, 0))
        return {};
    return mwtest::readFile(plain).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace diag
