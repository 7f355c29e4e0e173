// A program that only carries icons: the shell shows its first icon as the program's, and
// the item icon tests point a document type at its second.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
