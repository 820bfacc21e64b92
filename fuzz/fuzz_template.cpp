// The OOXML package and template reader: the input serves as the main template of a document,
// and as a sub-template inserted at a slot of the program's own main template.

#include "FuzzSupport.h"
#include "word/DocumentData.h"
#include "word/WordObjects.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>

namespace {
QString MainTemplate()
{
    // Beside the fuzz target, as beside the program.
    return QCoreApplication::applicationDirPath() + "/res/shablon/Шаблон.dotx";
}

void Exercise(word::DocumentData& doc)
{
    for (const char* bookmark : {"fio", "п1", "t1m"}) {
        try {
            doc.GoTo(QString::fromUtf8(bookmark));
            doc.TypeText(QStringLiteral("Петрова Анна\rСергеевна"));
        } catch (const word::EWordError&) {}
    }
    const auto tables = doc.TopLevelTables();
    if (!tables.empty()) {
        pugi::xml_node cell = tables.back().child("w:tr").child("w:tc");
        if (cell) {
            doc.CellText(cell);
            doc.SetCellText(cell, QStringLiteral("49"));
            doc.SetCellColor(cell, 0x0080FF);
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            doc.PasteImage(cell, picture);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::WriteScratch("input.docx", data, size);
    const QString saved = QFileInfo(path).absolutePath() + "/saved.docx";
    try {
        auto doc = word::DocumentData::FromTemplate(path);
        Exercise(*doc);
        doc->SaveAs(saved);
    } catch (const word::EWordError&) {}
    try {
        auto doc = word::DocumentData::FromTemplate(MainTemplate());
        doc->GoTo(QStringLiteral("п1"));
        doc->InsertFile(path);
        Exercise(*doc);
        doc->SaveAs(saved);
    } catch (const word::EWordError&) {}
    return 0;
}
