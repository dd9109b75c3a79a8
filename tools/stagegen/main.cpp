// stagegen: builds every stage by the design rules and writes the stage table, as the game's
// writer makes it, to FILE (the shipped one is assets/StageDB.csv) or to standard output.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "StageDesign.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::string_view(argv[1]).starts_with('-'))) {
        std::cerr << "usage: stagegen [FILE]\n    write the stage table to FILE, or to standard output\n";
        return 2;
    }
    const std::string table = stagedesign::BuildTable();
    if (table.empty()) {
        std::cerr << "stagegen: the writer could not export the stages\n";
        return 1;
    }
    if (argc == 1) {
        std::fwrite(table.data(), 1, table.size(), stdout);
        return 0;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << table;
    file.close();
    if (!file) {
        std::cerr << "stagegen: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
