// Every page that shows measured values or results, reached by clicks on the
// default tracker and grabbed as it is laid out, in English and in Chinese:
// each value field paints its whole text, legibly, inside its own bounds.
#include "chinesecatalogue.h"
#include "common/progresswait.h"
#include "core/aclabel.h"
#include "core/textwidget.h"
#include "defaulttrackerrig.h"
#include "diagnosticsdriver.h"
#include "measurementdrivers.h"
#include "qvcdriver.h"
#include "sightdriver.h"
#include "wizards/diagnostics/diagnosticdatawzd.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest>

using namespace mwtest;

namespace {

constexpr int kClockScale = 10;
// Smaller ink than this is not read as text, px.
constexpr int kLegibleInkHeight = 7;

enum Procedure {
    Birdbath,
    SmrCheck,
    AdmVerification,
    AdmCalibration,
    FullQvc,
    FrontBack,
    OnePointQvc,
    StaticPoints,
    SigmaPoints,
    TtlPulses,
    DynamicPoints,
    DiagnosticData
};

// A value field as the user sees it: its text, the area the text is painted
// in and the colour behind it.
struct Field {
    QWidget *widget = nullptr;
    QString text;
    QRect area;
    QColor background;
};

bool isNumber(const QString &text)
{
    // Matches an optional minus sign, digits and an optional fraction, with blanks around them:
    // "-0.031" and " 12 " match, while "1e-6", "+3", ".5" and "12.345 mm" do not. Being static, it
    // is built once for all calls.
    static const QRegularExpression number(QStringLiteral("^\\s*-?[0-9]+(\\.[0-9]+)?\\s*$"));
    return number.match(text).hasMatch();
}

// The fields of a page that hold a text: the readouts, read-only line edits
// and message boxes, and labels that show a number.
QList<Field> valueFields(QWidget *page)
{
    QList<Field> fields;
    // findChildren searches the whole tree below the page, so nested readouts count too. isVisible
    // is false while any ancestor is hidden, so fields on hidden sub-panels are skipped.
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        Field f;
        f.widget = w;
        // The branches are tried in order and the first cast that succeeds decides how the field
        // is read. A widget matching none of them is skipped.
        if (auto *t = qobject_cast<TextWidget *>(w)) {
            f.text = t->text;
            f.area = t->rect();
            f.background = t->palette().color(QPalette::Midlight);
        } else if (auto *a = qobject_cast<AcLabel *>(w)) {
            f.text = a->currentText();
            // Inside the red double frame.
            const int inset = a->framed() ? a->currentFrameWidth() + 2 : 0;
            // A framed label with frame width 2 gets an inset of 4 on each side, so a 100 x 30
            // rect becomes 92 x 22 at (4, 4). The red frame then never counts as ink.
            f.area = a->rect().adjusted(inset, inset, -inset, -inset);
            f.background = Qt::black;
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (!e->isReadOnly())
                continue;
            f.text = e->text();
            // The 3 px inset leaves the edit's own frame out of the area that is searched for ink.
            f.area = e->rect().adjusted(3, 3, -3, -3);
            f.background = e->palette().color(QPalette::Base);
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            // Only labels whose whole text is a number count as values, so captions and units
            // beside the readouts are not judged.
            if (!isNumber(l->text()))
                continue;
            f.text = l->text();
            f.area = l->contentsRect();
            f.background = l->palette().color(l->backgroundRole());
        } else if (auto *m = qobject_cast<QTextEdit *>(w)) {
            if (!m->isReadOnly())
                continue;
            // The viewport is what gets grabbed, because the text is painted there. problem()
            // recognises a message box by this viewport's parent being the QTextEdit.
            f.widget = m->viewport();
            f.text = m->toPlainText();
            f.area = m->viewport()->rect();
            f.background = m->palette().color(QPalette::Base);
        } else {
            continue;
        }
        // Fields whose text is empty or only blanks are not judged, since no ink is owed for them.
        if (!f.text.trimmed().isEmpty())
            fields << f;
    }
    return fields;
}

// What is wrong with how the field shows its text; empty when nothing.
QString problem(const Field &f)
{
    if (f.area.width() <= 0 || f.area.height() <= 0)
        return QStringLiteral("laid out %1 x %2").arg(f.widget->width()).arg(f.widget->height());
    // The grab is in the widget's own coordinates, the same ones the area was taken in, so copy()
    // crops exactly to the text area.
    const QImage image = f.widget->grab().toImage().copy(f.area);
    const QRgb bg = f.background.rgb();
    // The bounds start inverted so that the first ink pixel sets all four. bottom stays -1 only
    // when no pixel differs enough from the background.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The distance is the sum of the three channel differences, from 0 to 765. On black, a
            // pixel of (40, 40, 40) gives 120 and counts as ink, while (30, 30, 30) gives 90 and
            // does not.
            const int diff =
                qAbs(qRed(p) - qRed(bg)) + qAbs(qGreen(p) - qGreen(bg)) + qAbs(qBlue(p) - qBlue(bg));
            if (diff > 96) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    if (bottom < 0)
        return QStringLiteral("blank");
    // With ink from row 5 to row 10 the height is 6, which is under kLegibleInkHeight, so the
    // field reports "ink 6 px high".
    if (bottom - top + 1 < kLegibleInkHeight)
        return QStringLiteral("ink %1 px high").arg(bottom - top + 1);
    // A message box wraps its text and scrolls: ink is all it owes.
    if (qobject_cast<QTextEdit *>(f.widget->parentWidget()))
        return QString();
    // Ink touching the first or last column means the text most likely runs on past the field's
    // edge.
    if (left == 0 || right == image.width() - 1)
        return QStringLiteral("cut at a side");
    // The ink spans the text as the field's font sets it, less the bearings
    // at its ends: a character or more left out or cut off falls short.
    const QFontMetrics fm(f.widget->font());
    const QString shown = f.text.trimmed();
    // One '0' advance is allowed for the bearings. If "12.345" advances 48 px and '0' advances 8
    // px, the ink must span at least 40 px. The message then quotes the full 48.
    const int expected = fm.horizontalAdvance(shown) - fm.horizontalAdvance(QLatin1Char('0'));
    if (right - left + 1 < expected)
        return QStringLiteral("ink %1 px wide of %2").arg(right - left + 1).arg(fm.horizontalAdvance(shown));
    return QString();
}

// One Look gathers the pages and problems of a whole data row, across every page the procedure
// shows.
struct Look {
    QStringList pages;    // object names of the pages looked at
    QStringList problems; // "page/field: text: what is wrong"
};

void look(QWizard *wz, Look &seen)
{
    QWizardPage *page = wz->currentPage();
    // The page is recorded by its class name, which is also the prefix of each problem and part of
    // a grab's file name.
    const QString name = page->metaObject()->className();
    seen.pages << name;
    const QList<Field> fields = valueFields(page);
    // Each page handed to look is expected to show at least one value, so a page with none is
    // itself a problem.
    if (fields.isEmpty())
        seen.problems << QStringLiteral("%1: no value field shown").arg(name);
    for (const Field &f : fields) {
        const QString what = problem(f);
        if (!what.isEmpty())
            seen.problems << QStringLiteral("%1/%2: '%3': %4")
                                 .arg(name, f.widget->objectName(), f.text.left(40).simplified(), what);
    }
    // QV_GRAB_DIR=<folder>: each page judged is saved there, to be looked at.
    const QByteArray dir = qgetenv("QV_GRAB_DIR");
    // For the row "birdbath, English", the first page grabbed is saved as
    // "birdbath_English-1-<class>.png". The count is already 1-based because the page was appended
    // before this point.
    if (!dir.isEmpty())
        wz->grab().save(QDir(QString::fromLocal8Bit(dir))
                            .filePath(QStringLiteral("%1-%2-%3.png")
                                          .arg(QString::fromLatin1(QTest::currentDataTag())
                                                   .replace(QRegularExpression(QStringLiteral("\\W+")),
                                                            QStringLiteral("_")))
                                          .arg(seen.pages.size())
                                          .arg(name)));
}

} // namespace

class TestResultReadouts : public QObject, public DefaultTrackerRig {
    Q_OBJECT

private slots:
    // Each row opens its own tracker, so each row closes it again here.
    void cleanup() { closeDefaultTracker(); }
    void valuesShowOnEveryPage_data();
    void valuesShowOnEveryPage();

private:
    QString run(Procedure procedure, Look &seen);
    QString measurement(Procedure procedure, Look &seen);
};

void TestResultReadouts::valuesShowOnEveryPage_data()
{
    QTest::addColumn<int>("procedure");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<int>("pages");
    const struct {
        const char *name;
        Procedure procedure;
        int pages;
    } rows[] = {
        {"birdbath", Birdbath, 3},  // outside, inside, result
        {"SMR check", SmrCheck, 3}, // birdbath picks, away pick, result
        {"ADM verification", AdmVerification, 2},
        {"ADM calibration", AdmCalibration, 2},
        {"full QVC", FullQvc, 1},
        {"front/back check", FrontBack, 2}, // measuring, result
        {"one-point QVC", OnePointQvc, 4},  // its measuring and result, then the check it runs
        {"static points", StaticPoints, 1},
        {"sigma points", SigmaPoints, 1},
        {"TTL pulses", TtlPulses, 1},
        {"dynamic points", DynamicPoints, 1},
        {"diagnostic data", DiagnosticData, 1},
    };
    // Each procedure runs twice, first in English and then in Chinese, giving 24 rows. pages is
    // the least number of pages that must be looked at.
    for (const auto &row : rows) {
        for (const bool chinese : {false, true})
            QTest::addRow("%s, %s", row.name, chinese ? "Chinese" : "English")
                << int(row.procedure) << chinese << row.pages;
    }
}

void TestResultReadouts::valuesShowOnEveryPage()
{
    QFETCH(int, procedure);
    QFETCH(bool, chinese);
    QFETCH(int, pages);
    ChineseCatalogue catalogue;
    if (chinese)
        QVERIFY(catalogue.install(QStringLiteral(QV_PROGRAM_DIR)));
    // openDefaultTracker can fail the test from inside itself. The check below stops the row
    // before run() dereferences a window that may not exist.
    openDefaultTracker(true, kClockScale);
    if (QTest::currentTestFailed())
        return;

    Look seen;
    const QString failure = run(Procedure(procedure), seen);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // More pages than the row's count are allowed; fewer means some page of values was never
    // reached.
    QVERIFY2(seen.pages.size() >= pages, qPrintable(seen.pages.join(QLatin1String(", "))));
    QVERIFY2(seen.problems.isEmpty(), qPrintable(seen.problems.join(QLatin1Char('\n'))));
}

// A procedure from its menu entry with the run's record of the kind Run,
// looking at each page of values.
template <typename Run, typename FromMenu>
QString runWith(const drive::OnValues &onValues, FromMenu fromMenu, std::function<void(Run &)> setUp = {})
{
    // onValues is set before setUp runs, so a setUp may add to it or replace it. The return of
    // fromMenu is dropped, and the run record's failure is what is reported.
    Run run;
    run.onValues = onValues;
    if (setUp)
        setUp(run);
    fromMenu(run);
    return run.failure;
}

QString TestResultReadouts::run(Procedure procedure, Look &seen)
{
    MainWindow &w = *window;
    const drive::OnValues onValues = [&](QWizard *wz) { look(wz, seen); };
    switch (procedure) {
    case Birdbath:
        return runWith<drive::BirdbathRun>(onValues, [&](auto &run) { drive::birdbathFromMenu(w, run); });
    case SmrCheck:
        return runWith<drive::SmrCheckRun>(onValues, [&](auto &run) { drive::smrCheckFromMenu(w, run); });
    case AdmVerification:
        // ADM verification reports its failure directly, so it needs no run record.
        return drive::admVerification(w, true, 3, true, onValues);
    case AdmCalibration:
        return runWith<drive::AdmCalibrationRun>(
            onValues, [&](auto &run) { drive::admCalibration(w, run); },
            [](drive::AdmCalibrationRun &run) { run.points = 3; });
    case FullQvc:
        return runWith<drive::QvcRun>(onValues, [&](auto &run) { drive::qvcFromMenu(w, run); });
    case FrontBack:
        return runWith<drive::FrontBackRun>(onValues, [&](auto &run) { drive::frontBackFromMenu(w, run); });
    case OnePointQvc:
        // And the check it runs next.
        return runWith<drive::OnePointRun>(
            onValues, [&](auto &run) { drive::onePointFromMenu(w, run); },
            [&](drive::OnePointRun &run) { run.followOn.onValues = onValues; });
    default:
        return measurement(procedure, seen);
    }
}

// The data collection wizards: their measuring page once it has values,
// then Save.
QString TestResultReadouts::measurement(Procedure procedure, Look &seen)
{
    using namespace measure;
    MainWindow &w = *window;
    // The save name is queued before the wizard opens, because save() asks for it at the end of
    // each collection.
    services->prompts().queueSaveFileName(services->filePath(QStringLiteral("values.csv")));
    QString failure;
    // If ready does not hold within kStepMs, failure is set and the page is neither looked at nor
    // saved. void(...) lets the assignment serve as the lambda's void return.
    const auto done = [&](QWizard *wz, const std::function<bool()> &ready) {
        if (!progress::waitFor(ready, drive::kStepMs))
            return void(failure = QStringLiteral("no values"));
        look(wz, seen);
        save(wz);
    };
    bool ended = false;
    switch (procedure) {
    case StaticPoints:
        ended = fromMenu<datacollection::staticWzd>(w, "actionStatic_Measurement", [&](auto *wz) {
            if (!drive::next(wz) || wz->currentId() != 1)
                return void(failure = QStringLiteral("intro page"));
            done(wz, [wz] { return wz->measurePage()->fifoCount() >= 1; });
        });
        break;
    case SigmaPoints:
        ended = fromMenu<datacollection::sigmaWzd>(w, "actionSigmaMeasurement", [&](auto *wz) {
            if (!drive::next(wz) || wz->currentId() != 1 || !drive::waitEnabled(custom(wz)))
                return void(failure = QStringLiteral("intro page"));
            custom(wz)->click();
            auto *page = static_cast<datacollection::sigmaMeasure *>(wz->measurePage());
            done(wz, [page] { return page->resultCount() >= 2; });
        });
        break;
    case TtlPulses:
        ended = fromMenu<datacollection::ttlWzd>(w, "actionTTL_On", [&](auto *wz) {
            // The "3" given to introduce is the same count the ready test below waits for exactly.
            if (!introduce(wz, {QStringLiteral("3")}) || !drive::waitEnabled(custom(wz)))
                return void(failure = QStringLiteral("intro page"));
            custom(wz)->click();
            done(wz, [wz] { return wz->measurePage()->fifoCount() == 3; });
        });
        break;
    case DynamicPoints:
        ended = fromMenu<datacollection::dynamicWzd>(w, "actionDynamic", [&](auto *wz) {
            if (!introduce(wz, {QStringLiteral("50"), QStringLiteral("100")}) ||
                !drive::waitEnabled(custom(wz)))
                return void(failure = QStringLiteral("intro page"));
            custom(wz)->click();
            // The custom button being enabled again is taken as the collection having ended with
            // values to show.
            done(wz, [wz] { return custom(wz)->isEnabled(); });
        });
        break;
    case DiagnosticData:
        ended = fromMenu<diagnosticDataWzd>(w, "actionDiagnostic_Data", [&](auto *wz) {
            diag::enterPointsAndRate(wz, QStringLiteral("20"), 3);
            wz->next();
            // Id 2 must be current after next(); any other page means the entries were not
            // accepted.
            if (wz->currentId() != 2)
                return void(failure = QStringLiteral("selection page"));
            custom(wz)->click();
            done(wz, [wz] { return custom(wz)->isEnabled(); });
        });
        break;
    default:
        return QStringLiteral("no such procedure");
    }
    // A failure reported by the callback takes precedence. Only when there is none does a wizard
    // that never ended count as the failure.
    if (failure.isEmpty() && !ended)
        failure = QStringLiteral("the wizard did not end");
    return failure;
}

QTEST_MAIN(TestResultReadouts)
#include "tst_resultreadouts.moc"
