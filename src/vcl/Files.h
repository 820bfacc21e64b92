#pragma once
// Paths as files written on Windows give them, and why a file could not be used, in the
// user's words.

#include <QString>

class QFileDevice;

namespace vcl {

// Backslashes become "/" and runs of separators collapse to one (program folder + "\data\..."
// doubles them).
QString NormalisePath(const QString& path);

// Why a file could not be read or written (an errno), in the user's words.
QString FileErrorCause(int systemError);
// Why a file would not open.
QString OpenErrorCause(const QFileDevice& file);

}  // namespace vcl
