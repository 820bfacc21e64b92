#pragma once
// Reading and writing MHT web archives (MIME multipart/related). GMime stays inside
// MhtArchive.cpp so that its glib headers never meet Qt's.

#include <QByteArray>
#include <QList>
#include <QString>

namespace web {

struct MhtResource {
    QString contentType;      // e.g. "image/jpeg"
    QString contentLocation;  // as written in the archive, may be empty
    QString contentId;        // without the angle brackets, may be empty
    QByteArray data;          // decoded bytes
};

struct MhtDocument {
    bool ok = false;
    QString error;                 // why reading failed, for the viewer's error page
    QString html;                  // the HTML part decoded to Unicode from its declared charset
    QString htmlLocation;          // Content-Location of the HTML part, may be empty
    QList<MhtResource> resources;  // every other part

    // The resource that a reference inside the HTML names: "cid:..." or a location,
    // absolute or relative to htmlLocation. nullptr when there is none.
    const MhtResource* find(const QString& reference) const;
};

// Reads an archive file; also accepts a plain HTML file (then resources stay empty).
MhtDocument ReadMht(const QString& path);
MhtDocument ParseMht(const QByteArray& bytes);

struct MhtWriteResource {
    QString fileName;  // referenced from the HTML by this name
    QString contentType;
    QByteArray data;
};

// Writes an archive: the HTML part in the given charset ("windows-1251" or "utf-8"),
// quoted-printable; each resource base64 with a Content-Location of its file name.
QByteArray WriteMht(const QString& html, const QList<MhtWriteResource>& resources, const QByteArray& charset = "windows-1251");

}  // namespace web
