// Resident memory over many exports in one run of the program: the documents of earlier
// exports must not pile up. Target: after 50 exports within 10 MiB of after the first.
// Run from the build folder: ./bin/bench_export_memory

#include "ExportBench.h"
#include "word/WordApplication.h"
#include "word/WordTestSeam.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// VmRSS of this process in KiB.
long ResidentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    PrepareExportBench();
    TForm1 form;
    FinishAllTests(form);
    for (int r = 1; r <= 5; ++r) FigureSlots[r].Figure = 6 - r;

    constexpr int kExports = 50;
    long afterFirst = 0;
    for (int i = 1; i <= kExports; ++i) {
        form.SaveToWord();
        if (i == 1) afterFirst = ResidentKib();
    }
    const long afterAll = ResidentKib();
    const double growthMib = (afterAll - afterFirst) / 1024.0;
    std::printf("VmRSS after 1 export: %.1f MiB, after %d: %.1f MiB, growth %.1f MiB (target under 10)\n", afterFirst / 1024.0, kExports, afterAll / 1024.0,
                growthMib);
    return growthMib < 10 ? 0 : 1;
}
