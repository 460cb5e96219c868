// tavro-layer-check SOURCE_ROOT LAYER_TABLE [--layers]
// Checks every include of the declared libraries against the layering the build declares
// (see Checker/CIncludeChecker.h); prints each include that breaks it with its file, line and
// rule, and fails when there is one. --layers prints the layers in words instead.
#include "../Checker/CIncludeChecker.h"
#include "../Checker/CLayerTable.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--layers"))
    {
        std::cerr << "usage: tavro-layer-check SOURCE_ROOT LAYER_TABLE [--layers]\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    if (!in)
    {
        std::cerr << "cannot read the layer table " << argv[2] << "\n";
        return 2;
    }
    Layering::CLayerTable table;
    std::string error;
    if (!table.Read(in, error))
    {
        std::cerr << argv[2] << ": " << error << "\n";
        return 1;
    }
    if (argc == 4)
    {
        std::cout << table.Describe();
        return 0;
    }

    // The build puts the source root and Common/ on every library's include path.
    Layering::CIncludeChecker checker(table, argv[1], {"Common", ""});
    const auto violations = checker.CheckAll();
    for (const auto& violation : violations)
    {
        std::cout << violation.file << ":" << violation.line << ": #include \"" << violation.include
                  << "\": " << violation.rule << "\n";
    }
    std::cout << violations.size() << " layering violation(s) in " << checker.GetIncludeCount() << " includes of "
              << checker.GetFileCount() << " files of " << table.GetLibraries().size() << " libraries\n";
    return violations.empty() ? 0 : 1;
}
