/* A host without Qt for the exit tests: loads ZtVersion.dll, starts an update
 * check and returns from main after the given number of microseconds, while
 * the check runs; with a third argument it unloads the library first. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    void* library = dlopen(argv[1], RTLD_NOW);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    int (*updateAuto)(int) = (int (*)(int))dlsym(library, "ZtUpdateAuto");
    int (*updateInit)(int, int) = (int (*)(int, int))dlsym(library, "ZtUpdateInit");
    if (!updateAuto || !updateInit)
        return 2;
    updateAuto(0);
    updateInit(0, 1);
    usleep((useconds_t)atoi(argv[2]));
    if (argc > 3)
        dlclose(library);
    return 0;
}
