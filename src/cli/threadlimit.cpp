#include "cli/threadlimit.h"

#include <cstdlib>
#include <unistd.h>

bool RestartWithThreadLimit(const char* executable, char* const argv[])
{
    if (std::getenv(kOmpThreadLimit) != nullptr)
        return true;
    if (setenv(kOmpThreadLimit, "1", 1) != 0)
        return false;
    execv(executable, argv);
    // The new start failed; going on in this process, whose runtime has
    // read its environment already.
    return false;
}
