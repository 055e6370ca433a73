// The ADM verification result page on the smallest usual screen, 1366 × 768
// at 96 dpi, in English and in Chinese: the wizard on the screen whole, the
// plot whole between the result message and the notes, the ends of its
// error axis labelled whole, and its legend drawn.
#include "common/progresswait.h"
#include "common/windowwait.h"
#include "tests/common/admvrfrun.h"
#include "tests/common/languages.h"
#include "tests/common/testmain.h"
#include "wizards/distance/admvrfresult.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsView>
#include <QGroupBox>
#include <QScreen>
#include <QTextEdit>
#include <QtTest>
#include <qwt_abstract_legend.h>
#include <qwt_legend_label.h>

namespace {

const QSize kScreen(1366, 768);

// Pixels dark enough to be text or a symbol within rect of image.
int ink(const QImage &image, const QRect &rect)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

QString place(const char *what, const QRect &r)
{
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(QLatin1String(what))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

} // namespace

class TestAdmVrfScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kScreen); }

    void resultPageWhole_data() { addLanguageRows(); }
    void resultPageWhole()
    {
        QFETCH(QString, catalogue);
        const Catalogue language(catalogue);
        QVERIFY(language.loaded());
        // A tracker within its tolerance (its ADM offset about what the
        // rail's nest puts between the two meters): the error axis keeps
        // its ends at ±0.04 mm, both labelled.
        admvrf::Run run(true, 0.045, 1e-7);
        run.open();
        QVERIFY(progress::waitForExposed(run.wizard.get()));
        run.choose("manualPick");
        for (int d : {2000, 10000, 20000})
            run.pickAt(d);
        run.wizard->next();
        QCOMPARE(run.wizard->currentId(), 3);
        AdmVrfResult *page = run.wizard->resultPage;
        // Once the wizard has grown to the page.
        QTRY_VERIFY(page->height() >= page->minimumSizeHint().height() &&
                    page->width() >= page->minimumSizeHint().width());
        const QRect free = run.wizard->screen()->availableGeometry();
        QVERIFY2(free.contains(run.wizard->frameGeometry()),
                 qPrintable(place("wizard", run.wizard->frameGeometry())));

        const auto *message = page->findChild<QTextEdit *>("resultMsg");
        const auto *view = page->findChild<QGraphicsView *>("graphicsView");
        const auto *notes = page->findChild<QGroupBox *>("grpAddNotes");
        const QString places = place("message", message->geometry()) + ", " +
                               place("plot", view->geometry()) + ", " + place("notes", notes->geometry()) +
                               " in " + place("page", page->rect());
        QVERIFY2(view->isVisible() && page->rect().contains(view->geometry()), qPrintable(places));
        QVERIFY2(message->geometry().bottom() < view->geometry().top(), qPrintable(places));
        QVERIFY2(view->geometry().bottom() < notes->geometry().top(), qPrintable(places));
        const PlotWidget *plot = page->plot.get();
        QCOMPARE(plot->geometry(), view->rect());

        const QList<double> ticks = plot->axisScaleDiv(QwtPlot::yLeft).ticks(QwtScaleDiv::MajorTick);
        QCOMPARE(ticks.first(), plot->axisScaleDiv(QwtPlot::yLeft).lowerBound());
        QCOMPARE(ticks.last(), plot->axisScaleDiv(QwtPlot::yLeft).upperBound());
        const QStringList cut = admvrf::cutErrorLabels(*plot);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));

        // Every curve's entry in the legend is drawn, as the screen shows it.
        const QImage shown = run.wizard->grab().toImage();
        const QList<QwtLegendLabel *> entries = plot->legend()->findChildren<QwtLegendLabel *>();
        QCOMPARE(entries.size(), 3);
        for (const QwtLegendLabel *entry : entries) {
            const QRect at(entry->mapTo(run.wizard.get(), QPoint(0, 0)), entry->size());
            QVERIFY2(ink(shown, at) > 20, qPrintable(entry->text().text()));
        }
        if (!qEnvironmentVariableIsEmpty("QV_GRAB_DIR"))
            shown.save(QDir(qEnvironmentVariable("QV_GRAB_DIR"))
                           .filePath(QStringLiteral("adm-result-1366x768-%1.png")
                                         .arg(QString::fromLatin1(QTest::currentDataTag()))));
        run.wizard->accept();
    }
};

// The offscreen screen is 800 × 600; the VNC platform takes a size (and
// listens on a free port while the test runs).
QV_TEST_MAIN_WITH_ENV(TestAdmVrfScreen, "QT_QPA_PLATFORM", "vnc:size=1366x768:mmsize=361x203:port=0")

#include "tst_admvrfscreen.moc"
