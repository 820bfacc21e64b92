/*
 * Each call that needs the document passes one null check first, so an unbound wrapper fails with
 * its own message rather than the handle's.
 */
#include "word/WordDocument.h"

namespace word {

void TWordDocument::ConnectTo(const word::Document& document)
{
    // Thrown before the assignment, so a failed call keeps the earlier binding.
    if (document.IsNull()) throw EWordError(QStringLiteral("Нет документа для подключения"));
    document_ = document;
}

const word::Document& TWordDocument::Require() const
{
    if (document_.IsNull()) throw EWordError(QStringLiteral("Документ Word не подключён"));
    return document_;
}

word::Tables TWordDocument::Tables() const { return Require().Tables(); }

void TWordDocument::SaveAs(const QString& path)
{
    // Called for its check alone: the reference it returns is const, and SaveAs is not.
    Require();
    document_.SaveAs(path);
}

void TWordDocument::Save()
{
    Require();
    document_.Save();
}

word::Document TWordDocument::Document() const { return Require(); }

}  // namespace word
