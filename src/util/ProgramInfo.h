#pragma once

#include <QString>

namespace programinfo {

// The program's title: the caption of notes and error boxes.
QString title();
// The version shown in the main window's caption.
QString versionText();
// The folder of the executable, with a trailing separator.
QString programFolder();
// Tests point the program at a folder of their own.
void setProgramFolder(const QString &folder);

// The code-table file in use, the same for the window program and texmendo-check:
// - Tarvinel.cfg in the program folder when it is there (a portable copy, the build folder);
// - otherwise the user's own copy, texmendo/Tarvinel.cfg in the desktop's configuration folder
//   ($XDG_CONFIG_HOME, else ~/.config), made the first time it is asked for from the shipped file,
//   texmendo/Tarvinel.cfg in the shared data folders ($XDG_DATA_DIRS, else /usr/local/share and
//   /usr/share). An installed program's folder cannot be written, and an update replaces the
//   shipped file: the user's copy is what the code-table editor saves.
// When the copy cannot be made, the shipped file itself (it reads; a save names it as refused);
// when nothing is shipped, the user's path (it reads empty; the first save creates it).
QString codeTableFilePath();
// The help file AYUDA.HLP in the program folder when it is there, otherwise texmendo/AYUDA.HLP in the
// shared data folders; when neither is found, the one in the program folder. Only a help request
// notices that it is missing.
QString helpFilePath();

} // namespace programinfo
