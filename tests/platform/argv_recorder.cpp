// Test helper: records its process id, working folder and arguments (after the first) into the
// file named by the first argument, NUL-separated; written beside it first and renamed, so a
// reader never sees half of it.
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const std::string target = argv[1];
    const std::string partial = target + ".partial";
    FILE *out = std::fopen(partial.c_str(), "wb");
    if (!out)
        return 1;
    char cwd[4096] = {};
    if (!getcwd(cwd, sizeof cwd))
        return 1;
    const std::string pid = std::to_string(getpid());
    std::fwrite(pid.c_str(), 1, pid.size() + 1, out);
    std::fwrite(cwd, 1, std::string(cwd).size() + 1, out);
    for (int i = 2; i < argc; ++i)
        std::fwrite(argv[i], 1, std::string(argv[i]).size() + 1, out);
    if (std::fclose(out) != 0)
        return 1;
    return std::rename(partial.c_str(), target.c_str()) == 0 ? 0 : 1;
}
