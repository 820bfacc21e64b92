#pragma once
// Shared fixtures of the test suites.

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// The folder of built program files (data/, help/, res/, img/) next to the test executables.
QString BuiltFilesDir();

}  // namespace testsupport
