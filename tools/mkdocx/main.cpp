// mkdocx FOLDER OUTPUT: zips an unpacked Office Open XML folder into a package. [Content_Types].xml
// goes first and _rels/.rels second, as readers that sniff the package expect; every XML part is
// checked for well-formedness so that a slip in a hand-written template fails the build.

#include <zip.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Returns the exit code, so main() can report and leave in one statement.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "mkdocx: %s\n", message.c_str());
    return 1;
}

int Rank(const std::string& name)
{
    if (name == "[Content_Types].xml") return 0;
    if (name == "_rels/.rels") return 1;
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return Fail("usage: mkdocx FOLDER OUTPUT");
    const fs::path folder = fs::path(argv[1]);
    const fs::path output = fs::path(argv[2]);
    if (!fs::is_directory(folder)) return Fail("not a folder: " + folder.string());

    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file()) continue;
        // Generic form uses forward slashes on every platform, as ZIP entry names and the
        // comparisons in Rank() need.
        const std::string name = fs::relative(item.path(), folder).generic_string();
        std::ifstream in(item.path(), std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string ext = item.path().extension().string();
        if (ext == ".xml" || ext == ".rels") {
            pugi::xml_document doc;
            // The parsed document serves only as a check; the bytes stored in the package are the
            // ones read from disk.
            const pugi::xml_parse_result ok = doc.load_buffer(data.data(), data.size());
            if (!ok) return Fail(name + ": " + ok.description() + " at offset " + std::to_string(ok.offset));
        }
        entries.emplace_back(name, std::move(data));
    }
    // Directory iteration has no specified order, so names of equal rank are sorted too, which
    // keeps the entry order the same between builds.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const int ra = Rank(a.first), rb = Rank(b.first);
        return ra != rb ? ra < rb : a.first < b.first;
    });
    // Rank 0 sorts to the front, so looking at the first entry is enough.
    if (entries.empty() || entries.front().first != "[Content_Types].xml") return Fail(folder.string() + " has no [Content_Types].xml");

    fs::create_directories(output.parent_path());
    int error = 0;
    // Truncating drops the entries of an existing package, so files since removed from the folder
    // do not linger.
    zip_t* archive = zip_open(output.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return Fail("cannot create " + output.string());
    for (const auto& [name, data] : entries) {
        // The data is not copied, and the final 0 leaves its ownership here. libzip reads it only
        // in zip_close(), so entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The archive takes over the source only when adding succeeds; otherwise it must be
            // freed here.
            if (source) zip_source_free(source);
            zip_discard(archive);
            return Fail("cannot add " + name);
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        // A fixed date keeps the built packages byte-identical from build to build.
        zip_file_set_dostime(archive, zip_uint64_t(index), 0, (2001 - 1980) << 9 | 1 << 5 | 1, 0);
    }
    // The package is written here. A failed close leaves the archive open, so the message is
    // copied first and the archive then discarded.
    if (zip_close(archive) != 0) {
        const std::string why = zip_strerror(archive);
        zip_discard(archive);
        return Fail("cannot write " + output.string() + ": " + why);
    }
    return 0;
}
