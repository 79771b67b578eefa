// ferrolune-chara: see CharaCheck.h.
#include <iostream>
#include <string>
#include <vector>

#include "chara/CharaCheck.h"

int main(int argc, char** argv)
{
    // Drops argv[0]; what RunCharaTool answers becomes the exit code of the process.
    std::vector<std::string> args(argv + 1, argv + argc);
    return chara_tools::RunCharaTool(args, std::cout, std::cerr);
}
