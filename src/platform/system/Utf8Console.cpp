/*
 * On Windows, switches the console output code page to UTF-8 for the object's lifetime and
 * restores the old one afterwards; elsewhere does nothing.
 */
#include "platform/system/Utf8Console.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

Utf8Console::Utf8Console()
{
#ifdef Q_OS_WIN
    const UINT previous = GetConsoleOutputCP();
    if (previous != 0 && previous != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        m_previous = previous;
#endif
}

Utf8Console::~Utf8Console()
{
#ifdef Q_OS_WIN
    if (m_previous != 0)
        SetConsoleOutputCP(m_previous);
#endif
}
