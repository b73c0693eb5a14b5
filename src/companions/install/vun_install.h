// VunInstall answers the questions of the suite's installer and writes the supplement folder into "VunPro.ini".
// Flat C functions with 8-bit texts and integer results, for a script engine to call. A function that yields a text
// leaves it in one buffer of the process, which the script reads character by character.
#pragma once

#define VUN_INSTALL_EXPORT extern "C" __attribute__((visibility("default")))

// Every function returns this when something unforeseen, such as a failed allocation, happened inside it.
constexpr int kVunInstFailed = -40;

VUN_INSTALL_EXPORT int VunInstIsFile(const char* path);
VUN_INSTALL_EXPORT int VunInstIsDirectory(const char* path);
// 1 for a local disk; 0 for a network share or a removable medium.
VUN_INSTALL_EXPORT int VunInstIsFixedDrive(const char* path);

// 1 when the "VunPro.ini" in the folder already names a supplement folder, 2 when the folder itself was written.
VUN_INSTALL_EXPORT int VunInstSetDefaultsToVunProIni(const char* folder);

// These give 0 and leave their text in the buffer, or -1 when they found none.
VUN_INSTALL_EXPORT int VunInstGetPathOfElementInSupplementDir(const char* folder, const char* element);
VUN_INSTALL_EXPORT int VunInstGetVunAppDefDir(const char* application);
VUN_INSTALL_EXPORT int VunInstGetVunAdresseDefDir();
VUN_INSTALL_EXPORT int VunInstGetExcelDir();

// The character (0 to 255) at the position; 0 past the end, where the buffer is emptied as well.
VUN_INSTALL_EXPORT int VunInstGetCharOfLastReturnString(int position);
