// The diagnostic data wizard as a user drives it, and its file as the
// maker's support restores it.
#pragma once

#include "core/filescrambler.h"
#include "mainwindowfixture.h"
#include "proceduredrivers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWizard>

namespace diag {

// The first page's number of points and rate, then Next.
inline void enterPointsAndRate(QWizard *wz, const QString &points, int rateIndex)
{
    wz->findChild<QLineEdit *>(QStringLiteral("inputPoints"))->setText(points);
    wz->findChild<QComboBox *>(QStringLiteral("comboBox_rate"))->setCurrentIndex(rateIndex);
    wz->next();
}

// Start on the measuring page, then Save once all points are counted.
inline bool captureAndSave(QWizard *wz, int points)
{
    wz->button(QWizard::CustomButton1)->click();
    auto *count = wz->findChild<QLabel *>(QStringLiteral("data_count"));
    const bool all =
        QTest::qWaitFor([&] { return count->text() == QString::number(points); }, drive::kStepMs);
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
