// A result viewer for the tests: writes its arguments, one per line, and then the bytes of each
// argument that names a file, to VIEWER_RECORD_DIR/<pid>.args, and stays running until it is
// ended, as a viewer does while the user reads.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    const char *dir = std::getenv("VIEWER_RECORD_DIR");
    if (!dir)
        return 2;
    std::string record;
    for (int i = 1; i < argc; ++i)
        record += std::string(argv[i]) + '\n';
    for (int i = 1; i < argc; ++i) {
        struct stat info {};
        if (::stat(argv[i], &info) == 0 && S_ISREG(info.st_mode)) {
            std::ifstream in(argv[i], std::ios::binary);
            record.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    const std::string path = std::string(dir) + '/' + std::to_string(::getpid()) + ".args";
    {
        std::ofstream out(path + ".part", std::ios::binary);
        out << record;
    }
    std::rename((path + ".part").c_str(), path.c_str());
    for (;;)
        ::pause();
}
