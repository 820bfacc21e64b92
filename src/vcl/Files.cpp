/*
 * Normalises path separators and turns failure codes into short Russian phrases for messages.
 * FileErrorCause works from an errno and OpenErrorCause from the error state that a Qt file device
 * keeps. The functions share no state, and unknown codes still give a usable phrase.
 */
#include "vcl/Files.h"

#include <QFileDevice>
#include <QRegularExpression>

#include <cerrno>

namespace vcl {

QString NormalisePath(const QString& path)
{
    QString p = path;
    // Backslashes go first so that mixed runs collapse too: "dir/\data" becomes "dir//data", then
    // "dir/data".
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Static, so the pattern is compiled once, on the first call.
    static const QRegularExpression repeated(QStringLiteral("/{2,}"));
    p.replace(repeated, QStringLiteral("/"));
    return p;
}

// Pass errno as saved straight after the failed call, since later library calls may overwrite it.
QString FileErrorCause(int systemError)
{
    switch (systemError) {
        case ENOSPC:
            return QStringLiteral("на диске не осталось свободного места");
        case EDQUOT:
            return QStringLiteral("исчерпана дисковая квота");
        case EACCES:
        case EPERM:
            return QStringLiteral("нет прав доступа к папке или файлу");
        case EROFS:
            return QStringLiteral("диск доступен только для чтения");
        case ENAMETOOLONG:
            return QStringLiteral("слишком длинное имя файла");
        case ENOENT:
            return QStringLiteral("папка или файл не существует");
        case ENOTDIR:
            return QStringLiteral("на месте папки стоит файл");
        case EISDIR:
            return QStringLiteral("на месте файла стоит папка");
        case EIO:
            return QStringLiteral("ошибка ввода-вывода диска");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("открыто слишком много файлов");
        case ENOMEM:
            return QStringLiteral("не хватает памяти");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral("файл занят другой программой");
        default:
            return QStringLiteral("системная ошибка %1").arg(systemError);
    }
}

QString OpenErrorCause(const QFileDevice& file)
{
    switch (file.error()) {
        case QFileDevice::PermissionsError:
            return QStringLiteral("нет прав на чтение файла");
        case QFileDevice::ResourceError:
            return QStringLiteral("не хватает ресурсов системы");
        // Also reached for NoError, so ask only after an open has failed.
        default:
            return QStringLiteral("файл не открывается");
    }
}

}  // namespace vcl
