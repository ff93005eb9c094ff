// The game's entry: the application object, the shop window and the message loop.
#pragma once

int WinMain();
