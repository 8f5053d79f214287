#pragma once

// Lets a console show the UTF-8 texts of a command-line program, for as long as the object lives.
// On Windows a console shows bytes in its own code page (850 in Chile), so it is switched to UTF-8
// and given back its code page at the end; files and pipes get the same bytes as on Linux.
// Elsewhere consoles take UTF-8 already.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console &) = delete;
    Utf8Console &operator=(const Utf8Console &) = delete;

private:
    unsigned m_previous = 0; // the code page to give back; 0 when none was changed
};
