/*
 * Gives the fuzz targets one Qt application and turns an input into a file on disk. Both the
 * application and the scratch folder are made on first use and kept for the rest of the process.
 */
#include "FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzz {

void EnsureApplication()
{
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // QApplication keeps a reference to argc and uses argv later, so both must outlive this call;
    // hence the statics.
    new QApplication(argc, argv);
}

QString WriteScratch(const QString& name, const uint8_t* data, size_t size)
{
    // In memory where there is a tmpfs: a disk write per input would set the pace.
    static const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir dir(base + "/orvista-fuzz-XXXXXX");
    const QString path = dir.filePath(name);
    QFile f(path);
    // Truncating matters because the same name is reused for input after input.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

}  // namespace fuzz
