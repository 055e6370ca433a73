// Times the report's PDF export against a bare QTextDocument::print of the
// same HTML to PDF. The report should take at most 1.5 times as long.
//
// Usage: bench_reportpdf [runs] [directory to keep one exported PDF in]
#include "core/capturedata.h"
#include "core/memfile.h"
#include "core/reportpage.h"
#include "platform/scriptedprompts.h"
#include "platform/testservices.h"
#include "tests/common/installedmainwindow.h"
#include "zem/ZEMDevice.h"
#include "zem/ZEMSimControl.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Host the report page is built on (it is passed to reportpage below); reportBuffer hands the page
// the buffer that fillBuffer fills.
class BenchHost : public QWidget, public InstalledMainWindow {
public:
    memFile *reportBuffer() override { return &buffer; }
    int trackerTypeIndex() override { return 2; }
    // Copies four words into each of the caller's arrays, so both arrays must hold at least four.
    void readModuleVersions(uint32_t *library, uint32_t *application) override
    {
        const uint32_t lib[4] = {1, 0, 0, 0};
        const uint32_t app[4] = {4, 19, 2, 1};
        std::copy(lib, lib + 4, library);
        std::copy(app, app + 4, application);
    }
    memFile buffer;
};

// A report the size of a busy session: a few procedures with result tables.
void fillBuffer(memFile &buffer)
{
    // Six procedures of twelve rows each, each appended as a complete HTML document of its own.
    // Row 3, for example, gives 158.762 + 3 × 0.0137 = 158.8031 and 3 × 0.0021 = 0.0063, both at
    // four decimals.
    for (int p = 1; p <= 6; ++p) {
        QString s = QStringLiteral("<html><body><br/><b>PROCEDURE %1</b><br/><table border=\"1\">").arg(p);
        for (int row = 0; row < 12; ++row)
            s += QStringLiteral("<tr><td>Point %1</td><td>%2</td><td>%3</td></tr>")
                     .arg(row + 1)
                     .arg(158.762 + row * 0.0137, 0, 'f', 4)
                     .arg(0.0021 * row, 0, 'f', 4);
        s += QStringLiteral("</table><br/>Notes: routine check after service.</body></html>");
        buffer.append(s);
    }
}

// The context is the std::atomic<bool> handed to Connect, and setting it ends the wait in main.
// The result argument is not read.
void connectCallback(void *, void *context)
{
    static_cast<std::atomic<bool> *>(context)->store(true);
}

// Sorts its own copy. With an even count the two middle values are averaged: {4, 1, 3, 2} gives (2
// + 3) / 2 = 2.5. The vector must not be empty, which runs ≥ 1 ensures.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double mean(const std::vector<double> &v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return sum / double(v.size());
}

// setHtml runs before the timer starts, so only the printer's setup and the print itself are
// timed.
double bareExportMs(const QString &html, const QString &file)
{
    QTextDocument doc;
    doc.setHtml(html);
    QElapsedTimer timer;
    timer.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    doc.print(&printer);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The resources sit in the program's static library.
    Q_INIT_RESOURCE(resources);
    const QStringList args = app.arguments();
    // At least 1, so the medians and the mean below always have values; 15 when no count is given.
    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 15;
    const QString keepDir = args.size() > 2 ? QDir(args[2]).absolutePath() : QString();

    TestServices services;
    CZEMDevice device;
    zemsim::control(&device).useDeterministicProfile();
    std::atomic<bool> connected{false};
    if (device.Connect(nullptr, 0, &connectCallback, &connected, nullptr) != 0) {
        std::fprintf(stderr, "the simulated tracker refused the connection\n");
        return 1;
    }
    // Waits at most 2000 × 5 ms, about 10 s, for the connect callback.
    for (int i = 0; i < 2000 && !connected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Cleared again at the end, before device goes out of scope with main.
    g_captureData.device = &device;

    BenchHost host;
    fillBuffer(host.buffer);
    // The same two paths are written on every run.
    const QString reportFile = services.filePath(QStringLiteral("report.pdf"));
    const QString bareFile = services.filePath(QStringLiteral("bare.pdf"));

    std::vector<double> report, bare;
    // Run 0 warms up fonts and the printing code and is not counted.
    for (int run = 0; run <= runs; ++run) {
        // A fresh page each run. Its construction and toHtml come before the timer, and the HTML
        // it shows is what the bare export prints, so both sides render the same content.
        reportpage page(&host);
        const QString html = page.reportView()->toHtml();
        // The export asks for a file name through the prompts. Queuing reportFile beforehand
        // answers that request.
        services.prompts().queueSaveFileName(reportFile);
        QElapsedTimer timer;
        timer.start();
        if (page.exportPdf() != reportpage::Exported) {
            std::fprintf(stderr, "the report export failed\n");
            return 1;
        }
        const double reportMs = double(timer.nsecsElapsed()) / 1e6;
        const double bareMs = bareExportMs(html, bareFile);
        if (run == 0)
            continue;
        report.push_back(reportMs);
        bare.push_back(bareMs);
    }

    if (!keepDir.isEmpty()) {
        QDir().mkpath(keepDir);
        const QString kept = QDir(keepDir).filePath(QStringLiteral("report.pdf"));
        // QFile::copy does not overwrite an existing file, so an earlier kept copy is removed
        // first.
        QFile::remove(kept);
        QFile::copy(reportFile, kept);
        std::printf("kept %s\n", qPrintable(kept));
    }

    // Medians of the counted runs only; above 1.5 the last line reports OVER TARGET.
    const double ratio = median(report) / median(bare);
    std::printf("report PDF export, %d runs: median %.1f ms, mean %.1f ms (%lld bytes)\n", runs,
                median(report), mean(report), static_cast<long long>(QFileInfo(reportFile).size()));
    std::printf("bare QTextDocument::print:  median %.1f ms, mean %.1f ms (%lld bytes)\n", median(bare),
                mean(bare), static_cast<long long>(QFileInfo(bareFile).size()));
    std::printf("ratio %.2fx (target: at most 1.5x) %s\n", ratio, ratio <= 1.5 ? "ok" : "OVER TARGET");
    device.DisConnect();
    g_captureData.device = nullptr;
    return 0;
}
