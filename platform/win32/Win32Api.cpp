// The one call table of the Windows back end.
#include "platform/win32/Win32Api.h"

Win32Api& win32Api()
{
    static Win32Api table;
    return table;
}
