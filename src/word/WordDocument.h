#pragma once
// The document wrapper of the export: bound to the document that the application made, it
// addresses that document's tables and saves it.

#include "word/WordApplication.h"
#include "word/WordObjects.h"

namespace word {

class TWordDocument {
public:
    bool AutoConnect = false;  // kept for the layout; nothing connects by itself
    TConnectKind ConnectKind = ckRunningOrNew;

    // Binds to a document, typically TWordApplication::ActiveDocument(); throws on a null one.
    void ConnectTo(const word::Document& document);
    void Disconnect() { document_ = {}; }
    bool Connected() const { return !document_.IsNull(); }

    // These throw EWordError when not bound.
    word::Tables Tables() const;
    void SaveAs(const QString& path);
    void Save();
    word::Document Document() const;

private:
    const word::Document& Require() const;
    word::Document document_;
};

}  // namespace word
