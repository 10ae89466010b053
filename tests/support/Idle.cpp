// Wine starts its desktop for the first process that needs one and ends it after the last, which takes longer
// than most tests. This one needs it until the server ends.

#include <windows.h>

#include <cstdio>

int main()
{
    GetDesktopWindow();
    std::puts("ready");
    std::fflush(stdout);
    Sleep(INFINITE);
}
