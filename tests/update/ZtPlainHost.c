/* A host without Qt: loads ZtVersion.dll and prints what one export gives
 * ("dpi", "pdf" for the news document, "win11"), or with "exit US [unload]"
 * starts an update check and returns from main after US microseconds while
 * it runs, unloading the library first when asked (the exit tests). */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int exitDuringCheck(void* library, int argc, char** argv)
{
    int (*updateAuto)(int) = (int (*)(int))dlsym(library, "ZtUpdateAuto");
    int (*updateInit)(int, int) = (int (*)(int, int))dlsym(library, "ZtUpdateInit");
    if (argc < 4 || !updateAuto || !updateInit)
        return 2;
    updateAuto(0);
    updateInit(0, 1);
    usleep((useconds_t)atoi(argv[3]));
    if (argc > 4)
        dlclose(library);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    void* library = dlopen(argv[1], RTLD_NOW);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    if (strcmp(argv[2], "exit") == 0)
        return exitDuringCheck(library, argc, argv);
    int (*getDpi)(void) = (int (*)(void))dlsym(library, "ZtGetDpi");
    int (*openWin11)(void) = (int (*)(void))dlsym(library, "ZtOpenWin11");
    int (*pdfInit)(int, int, int) = (int (*)(int, int, int))dlsym(library, "ZtUpdatePdfInit");
    if (!getDpi || !openWin11 || !pdfInit)
        return 2;
    if (strcmp(argv[2], "dpi") == 0)
        printf("%d\n", getDpi());
    else if (strcmp(argv[2], "pdf") == 0)
        printf("%d\n", pdfInit(0, 1, 1));
    else if (strcmp(argv[2], "win11") == 0)
        printf("%d\n", openWin11());
    else
        return 2;
    return 0;
}
