// The game's entry: the application object, the main window and the message loop.
#include "app/winmain.h"

#include "toolkit/application.h"
#include "toolkit/form.h"

int WinMain()
{
    // Resources of a static library are linked in only when asked for.
    Q_INIT_RESOURCE(resources);
    TApplication application;
    try {
        TForm *main = nullptr;
        Application->Initialize();
        Application->CreateForm(main);
        Application->Run();
    } catch (const Exception &failure) {
        Application->ShowException(failure);
    }
    return 0;
}
