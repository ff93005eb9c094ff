// Starts the game; it reads no command line.
#include "app/winmain.h"

int main()
{
    return WinMain();
}
