#pragma once
// What the fuzz targets share: a Qt application on the offscreen platform, and a scratch file
// for readers that take a path.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Creates the application object once; the readers need fonts and image plug-ins.
void EnsureApplication();

// Writes the input to a file of the given name in this process's scratch folder; returns its path.
QString WriteScratch(const QString& name, const uint8_t* data, size_t size);

inline QByteArray Bytes(const uint8_t* data, size_t size) { return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)); }

}  // namespace fuzz
