// Build-time tool: writes a C++ source that holds files as byte arrays, for the table of
// ownpics_table.h.
//
//   durak_embed OUT.cpp NAME=FILE [NAME=FILE ...]

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.cpp NAME=FILE...\n", argv[0]);
        return 2;
    }
    std::ostringstream src;
    src << "// Generated at build time from the program's own pictures. Do not edit.\n"
        << "#include \"ownpics_table.h\"\n\nnamespace durak::ownpics_detail {\n\n";
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "bad argument (want NAME=FILE): %s\n", arg.c_str());
            return 2;
        }
        const std::string name = arg.substr(0, eq);
        for (char c : name)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '_')) {
                std::fprintf(stderr, "bad name: %s\n", name.c_str());
                return 2;
            }
        std::ifstream in(arg.substr(eq + 1), std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", arg.substr(eq + 1).c_str());
            return 1;
        }
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        if (bytes.empty()) {
            std::fprintf(stderr, "empty file: %s\n", arg.substr(eq + 1).c_str());
            return 1;
        }
        // A string literal of three-digit octal escapes: compilers read a long literal far
        // faster than a list of as many numbers. The array keeps the literal's closing zero,
        // which is not part of the file.
        src << "static const std::uint8_t k" << name << "[] =";
        static const char digits[] = "01234567";
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            if (k % 32 == 0) src << (k == 0 ? "\n    \"" : "\"\n    \"");
            const unsigned b = bytes[k];
            src << '\\' << digits[b >> 6] << digits[(b >> 3) & 7] << digits[b & 7];
        }
        src << "\";\n\n";
        names.push_back(name);
    }
    src << "const Entry kEntries[] = {\n";
    for (const std::string& n : names)
        src << "    {\"" << n << "\", k" << n << ", sizeof k" << n << " - 1},\n";
    src << "};\n\nconst std::size_t kEntryCount = " << names.size() << ";\n\n"
        << "} // namespace durak::ownpics_detail\n";

    const std::string outPath = argv[1];
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << src.str();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}
