// The one call table of the Windows back end.
#include "app/win32/Win32Api.h"

Win32Api& win32Api()
{
    static Win32Api table;
    return table;
}
