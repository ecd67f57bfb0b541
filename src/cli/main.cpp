#include "cli/Orgtool.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = kestrel::cli::runOrgtool(args, {std::cin, std::cout, std::cerr});
    std::cout.flush();
    return status;
}
