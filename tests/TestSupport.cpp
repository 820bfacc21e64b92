#include "TestSupport.h"

#include <QCoreApplication>

namespace testsupport {

QString BuiltFilesDir()
{
    const QByteArray env = qgetenv("ORVISTA_BUILT_FILES");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QCoreApplication::applicationDirPath() + "/";
}

}  // namespace testsupport
