#include "cli/Orgtool.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include "templates/WindowsApi.h"

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

namespace {

// The standard streams carry bytes as they are: in text mode Windows would
// turn each LF written into CR LF and stop reading at a ^Z.
void binaryStandardStreams()
{
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

// The arguments as UTF-8, from the wide command line: the narrow argv holds
// them in the ANSI code page, which loses every name outside it.
std::vector<std::string> utf8Arguments()
{
    std::vector<std::string> args;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr)
        return args;
    for (int i = 1; i < count; ++i) {
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        if (size > 1)
            ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    ::LocalFree(wide);
    return args;
}

} // namespace
#endif

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
#ifdef _WIN32
    (void)argc;
    (void)argv;
    binaryStandardStreams();
    const std::vector<std::string> args = utf8Arguments();
#else
    const std::vector<std::string> args(argv + 1, argv + argc);
#endif
    const int status = kestrel::cli::runOrgtool(args, {std::cin, std::cout, std::cerr});
    std::cout.flush();
    return status;
}
