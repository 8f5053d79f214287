#pragma once

// The standard streams of a command-line program as on Linux, for as long as the object lives:
// they take the bytes as written, and a console shows them as UTF-8. On Windows the streams are put
// in binary mode (in text mode every "\n" would gain a "\r", and the "\r\n" of a list line become
// "\r\r\n"), and the console, which shows bytes in its own code page (850 in Chile), is switched to
// UTF-8 and given back its code page at the end. Elsewhere there is nothing to do.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams &) = delete;
    StandardStreams &operator=(const StandardStreams &) = delete;

private:
    unsigned m_previousCodePage = 0; // the console's code page to give back; 0 when none was changed
};
